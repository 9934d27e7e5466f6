// Real-time and multi-value link keys (see the header).
#include "formula/rt_keys.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/value_access.h"
#include "host/tasks.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr size_t kQueryMax = 1096;

bool holdsSeparator(const std::string& text) {
  return text.find(kRtSeparator) != std::string::npos;
}

// Appends one field; false when it would pass the limit or holds the
// separator.
bool appendField(std::string* key, const std::string& field) {
  // The 1 stands for the separator, so a key may reach exactly kRtKeyMax characters. Both tests
  // come before the appending, and a refused field leaves the key as it was.
  if (holdsSeparator(field) || key->size() + field.size() + 1 > kRtKeyMax) return false;
  *key += kRtSeparator;
  *key += field;
  return true;
}

// The separator and the extra text, when one is given.
bool appendExtra(std::string* key, const char* extra) {
  // No extra text adds nothing, whereas an empty one still adds a separator; the two give
  // different keys.
  if (extra == nullptr) return true;
  const std::string text = extra;
  if (holdsSeparator(text)) return false;
  *key += kRtSeparator;
  *key += text;
  return true;
}

std::string textOf(SSContext* ctx, double id) { return SharedText(ctx, static_cast<uint32_t>(id)); }

// The key from the fields and the request array [topic, key from the second
// field on(, empty, query)]; 0 with status 4 when a field is refused.
MoxData request(const std::vector<std::string>& fields, MoxData query, int16_t* status,
                std::string* key) {
  // Takes over query: it is freed when a field is refused and otherwise placed in the returned
  // array.
  key->clear();
  size_t itemStart = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    // The item starts at the second field, past its separator. After "tib" the key has 4
    // characters, so the item starts at index 5, the first letter of "tss".
    if (i == 1) itemStart = key->size() + 1;
    if (!appendField(key, fields[i])) {
      *status = kBltError;
      WqFreeData(query);
      return 0;
    }
  }
  MoxData r = WqMakeArray(query ? 4 : 3);
  r = WqAddStrToArray(r, 0, fields[0].c_str());
  r = WqAddStrToArray(r, 1, key->c_str() + itemStart);
  if (query) r = WqWriteArray(r, 3, query);
  *status = kBltOk;
  return r;
}

}  // namespace

bool ssGetServStrForSQL(SSContext* ctx, MoxData value, std::string* text) {
  if (WqIsArray(value)) {
    for (int32_t i = 0, n = WqArraySize(value); i < n; ++i)
      if (!ssGetServStrForSQL(ctx, WqArrayElement(value, i), text)) return false;
    return true;
  }
  if (!WqIsString(value)) return true;
  const char* s = WqStrPtrFromDataPtr(value);
  // The 1 is counted for each appended text, so the result has at most 1,095 characters. On a
  // refusal inside an array the earlier elements are already in text, and the caller should drop
  // it.
  if (text->size() + std::strlen(s) + 1 > kQueryMax) return false;
  *text += s;
  return true;
}

// Arguments are consumed strictly in order, so the branches for the gateway must each leave getArg
// at the record. The failure returns use the comma operator: they set the status and return 0.
// From the query on, each failure also has to free what is held.
MoxData bltRtsHashStr(SSContext* ctx, int16_t* status, char* service, std::string* key,
                      int32_t* count) {
  double v = 0.0;
  if (getArg(ctx, &v) != kArgText || textOf(ctx, v).size() != 2) return *status = kBltError, 0;
  // Size 3 is the two characters and the terminating zero, which service must have room for.
  std::snprintf(service, 3, "%s", textOf(ctx, v).c_str());
  std::vector<std::string> fields;
  int16_t t = getArg(ctx, &v);
  if (t != kArgText) return *status = t, 0;
  const std::string topic = textOf(ctx, v);
  fields.push_back(topic);
  MoxData query = 0;
  if (topic == "wqtib" || topic == "tib") {
    // These two gateways take no service argument; a fixed field fills its place in the key.
    fields.push_back("tss");
  } else if (topic == "rtsql") {
    SSArgDesc& d = ssArgDesc(ctx);
    // Expansion is off for this one argument, so that a range arrives whole as kArgRange. It is
    // switched on again before the result is looked at, so no return can leave it off.
    d.expand = 0;
    t = getArg(ctx, &v);
    d.expand = 1;
    if (t == kArgRange) {
      d.rangeWalk = 0;
      const SSRange range = d.range;
      query = getRangeVals(ctx, &range);
      std::string item;
      if (!ssGetServStrForSQL(ctx, query, &item)) {
        WqFreeData(query);
        return *status = kBltError, 0;
      }
      fields.push_back(item);
    } else if (t == kArgText) {
      fields.push_back(textOf(ctx, v));
      // A plain text serves as both the key field and the query. For a range the key holds the
      // joined texts, while the query keeps the array of values.
      query = WqMakeStrData(-1, fields.back().c_str());
    } else {
      return *status = t, 0;
    }
  } else {
    if ((t = getArg(ctx, &v)) != kArgText) return *status = t, 0;
    fields.push_back(textOf(ctx, v));
  }
  if ((t = getArg(ctx, &v)) != kArgText) {
    WqFreeData(query);
    return *status = t, 0;
  }
  fields.push_back(textOf(ctx, v));
  // The remaining arguments are gathered in an array first, so that WqStrFromArray turns numbers
  // and empty arguments into text in one way for all of them. An empty argument keeps its place
  // and therefore still adds a field.
  MoxData extras = WqTaskCreateMoxArray(THIMpid);
  int32_t n = 0;
  for (;;) {
    t = getArg(ctx, &v);
    if (t == kArgNone) break;
    if (t == kArgText)
      extras = WqAddStrToArray(extras, n++, textOf(ctx, v).c_str());
    else if (t == kArgNumber)
      extras = WqAddFloatToArray(extras, n++, v);
    else if (t == kArgEmpty)
      extras = WqWriteArray(extras, n++, 0);
    else if (t < kArgNumber) {
      // Other codes below kArgNumber end the call and become its status; both arrays are freed
      // first.
      WqFreeData(extras);
      WqFreeData(query);
      return *status = t, 0;
    }
  }
  for (int32_t i = 0; i < n; ++i) fields.push_back(WqStrFromArray(extras, i));
  WqFreeData(extras);
  *count = n;
  return request(fields, query, status, key);
}

MoxData bltMVGetHashStr(SSContext* ctx, int16_t* status, char* service, std::string* key,
                        int32_t* count) {
  *count = 1;
  std::snprintf(service, 3, "rt");
  double v = 0.0;
  if (getArg(ctx, &v) != kArgText) return *status = kBltError, 0;
  // The meaning of the first argument depends on the second: alone it is the link, with the field
  // defaulting to "LAST"; followed by a text it is the field.
  const std::string first = textOf(ctx, v);
  std::string field = "LAST", link = first;
  const int16_t t = getArg(ctx, &v);
  if (t == kArgText) {
    field = first;
    link = textOf(ctx, v);
  } else if (t != kArgNone) {
    return *status = kBltTooMany, 0;
  }
  // The feed number defaults to "1". "XYZ:2" alone gives the fields "wqmv", "2", "XYZ" and "LAST";
  // plain "XYZ" differs only in having "1".
  std::string index = "1", name = link;
  if (const size_t colon = link.find(':'); colon != std::string::npos) {
    int number = 0;
    index = link.substr(colon + 1);
    // The scan only checks that a number can be read; the text after the colon goes into the key
    // as written.
    if (std::sscanf(index.c_str(), "%d", &number) != 1) return *status = kBltError, 0;
    name = link.substr(0, colon);
  }
  return request({"wqmv", index, name, field}, 0, status, key);
}

// On false the key may already hold earlier elements, which is why both contribution builders
// return an empty text instead of it.
bool ssRecurseHashStr(SSContext* ctx, MoxData value, std::string* key) {
  if (WqIsArray(value)) {
    for (int32_t i = 0, n = WqArraySize(value); i < n; ++i)
      if (!ssRecurseHashStr(ctx, WqArrayElement(value, i), key)) return false;
    return true;
  }
  const std::string text = WqStrPtrFromDataPtr(value);
  if (holdsSeparator(text)) return false;
  *key += kRtSeparator;
  *key += text;
  return true;
}

std::string ssGetHashStrForRtContrib(SSContext* ctx, MoxData args, const char* extra) {
  std::string key;
  for (int32_t i = 2, n = WqArraySize(args); i < n; ++i)
    if (!ssRecurseHashStr(ctx, WqArrayElement(args, i), &key)) return "";
  return appendExtra(&key, extra) ? key : "";
}

std::string ssGetHashStrForMvContrib(SSContext* ctx, MoxData args, const char* extra) {
  // The key starts as one separator character, giving "wqmv" the same leading separator that
  // appendField writes for subscriptions.
  std::string key(1, kRtSeparator);
  key += "wqmv";
  if (!ssRecurseHashStr(ctx, WqArrayElement(args, 2), &key)) return "";
  return appendExtra(&key, extra) ? key : "";
}

}  // namespace gridwork
