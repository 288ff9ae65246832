// Fixed-width field reading with CR LF folding and "%d" conversion.
#include "game/world/textfield.h"

bool ParseDecimal(const char* s, int& out) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') {
    negative = *s == '-';
    ++s;
  }
  if (*s < '0' || *s > '9') return false;
  long long v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    if (v < 1000000000LL)  // fields are at most nine characters; stop growing long before int's end
      v = v * 10 + (*s - '0');
  }
  if (v > 2147483647LL) v = 2147483647LL;
  out = static_cast<int>(negative ? -v : v);
  return true;
}

int FieldReader::get() {
  int c = std::fgetc(file_);
  if (c == '\r') {
    int next = std::fgetc(file_);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, file_);
  }
  return c;
}

bool FieldReader::skip(int k) {
  for (int i = 0; i < k; ++i)
    if (get() == EOF) return false;
  return true;
}

bool FieldReader::raw(int n, char* buf, int cap) {
  if (n < 0 || n >= cap) return false;
  for (int i = 0; i < n; ++i) {
    int c = get();
    if (c == EOF) {
      buf[i] = '\0';
      return false;
    }
    buf[i] = static_cast<char>(c);
  }
  buf[n] = '\0';
  return true;
}

FieldStatus FieldReader::number(int n, int& value) {
  char buf[16];
  if (n < 1 || n > 9) return FieldStatus::end_of_file;
  // A field cut short by the end of the file is read as far as it goes ("5" at the end reads 5).
  const bool whole = raw(n, buf, static_cast<int>(sizeof buf));
  if (ParseDecimal(buf, value)) return FieldStatus::ok;
  return whole ? FieldStatus::not_a_number : FieldStatus::end_of_file;
}
