// Key texts of real-time and multi-value links. Equal requests must share
// one real-time item (one row of sheet 257) and one registration with the
// feed, so every subscription and contribution is named by a key built from
// its arguments: each field preceded by the character 30 (record
// separator). A field that itself holds character 30 would make two
// different requests share an item: it is refused (status 4), as is a key of
// more than 2,192 characters.
//
// The request builders read the running built-in call's arguments through
// getArg and return a new host array of the calling task (the caller frees
// it): [topic, the key from the item on, empty, query] for the SQL gateway,
// else [topic, the key from the item on, empty].
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

inline constexpr char kRtSeparator = 30;
inline constexpr size_t kRtKeyMax = 2192;

// RTS: mode (two characters, into service), gateway, service (none for
// "tib" and "wqtib"; the query for "rtsql"), record, then the fields. key
// gets the full key, count the number of fields. 0 with the status on
// failure; status 39 on success.
MoxData bltRtsHashStr(SSContext* ctx, int16_t* status, char* service, std::string* key,
                      int32_t* count);
// MVGET and MVGETONCE: [message type,] instrument[:feed number]; topic
// "wqmv", one field.
MoxData bltMVGetHashStr(SSContext* ctx, int16_t* status, char* service, std::string* key,
                        int32_t* count);

// Appends the value to the key: a non-array as the separator and its text,
// an array element by element, depth first. false when a text holds the
// separator.
bool ssRecurseHashStr(SSContext* ctx, MoxData value, std::string* key);
// The contribution keys: the argument array's elements from index 2 on
// (RTINSERT), or "wqmv" and element 2 (MVPUT), then the extra text. Empty
// when nothing was appended or a text held the separator.
std::string ssGetHashStrForRtContrib(SSContext* ctx, MoxData args, const char* extra);
std::string ssGetHashStrForMvContrib(SSContext* ctx, MoxData args, const char* extra);

// The query text of the SQL gateway: the texts of the value, depth first,
// appended to text without separators. false (text unchanged) when the
// query would pass 1,096 characters.
bool ssGetServStrForSQL(SSContext* ctx, MoxData value, std::string* text);

}  // namespace gridwork
