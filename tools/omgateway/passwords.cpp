// Hashing and checking through crypt_gensalt_rn and crypt_rn (libcrypt).
#include "passwords.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace omgateway {

// Hashes with a new salt on each call, so equal passwords give different strings. CheckPassword
// hashes the candidate again with the stored string as the setting, because that string carries
// its own salt and cost.
std::string HashPassword(const std::string& password) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt)) return "";
  auto data = std::make_unique<crypt_data>();
  const char* hash = crypt_rn(password.c_str(), salt, data.get(), sizeof *data);
  return hash && hash[0] != '*' ? std::string(hash) : std::string();
}

bool CheckPassword(const std::string& password, const std::string& hash) {
  // The "-" stored for a user without a password ends here and matches nothing.
  if (hash.empty() || hash[0] != '$') return false;
  auto data = std::make_unique<crypt_data>();
  const char* made = crypt_rn(password.c_str(), hash.c_str(), data.get(), sizeof *data);
  if (!made || made[0] == '*') return false;
  const size_t n = std::strlen(made);
  // Equal lengths keep the loop below inside both strings.
  if (n != hash.size()) return false;
  unsigned char differ = 0;  // compares every byte, whatever the first difference
  for (size_t k = 0; k < n; ++k) differ |= static_cast<unsigned char>(made[k] ^ hash[k]);
  return differ == 0;
}

}  // namespace omgateway
