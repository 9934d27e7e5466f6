// Password hashes of the mail store: salted one-way hashes made and checked
// with the system's crypt library (yescrypt), so that the store never holds
// a password. A password never leaves these calls.
#pragma once

#include <string>

namespace omgateway {

// A new salted hash of the password; "" when the library cannot make one.
std::string HashPassword(const std::string& password);
// Whether the password gives the stored hash; false for a damaged hash.
bool CheckPassword(const std::string& password, const std::string& hash);

}  // namespace omgateway
