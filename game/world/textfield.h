// Fixed-width fields of the game's text files: each field is n characters converted as a decimal number.
#ifndef MAROVEL_GAME_WORLD_TEXTFIELD_H
#define MAROVEL_GAME_WORLD_TEXTFIELD_H

#include <cstdio>

// Converts s as "%d" does: leading blanks, an optional sign, then digits up to the first other character.
// False (out unchanged) when no digit follows the blanks and sign.
bool ParseDecimal(const char* s, int& out);

// Outcome of reading one numeric field.
enum class FieldStatus { ok, end_of_file, not_a_number };

// Reads a text file character by character with CR LF folded into one line end, so files written on either
// system read alike. Does not own the file.
class FieldReader {
 public:
  explicit FieldReader(std::FILE* file) : file_(file) {}
  // The next character (CR LF as '\n'); EOF at the end.
  int get();
  // Discards k characters; false when the file ended first.
  bool skip(int k = 1);
  // Reads exactly n characters (0 <= n < cap) into buf, nul-terminated; false when the file ended first (buf
  // then holds what was there) or n does not fit (buf untouched).
  bool raw(int n, char* buf, int cap);
  // Reads n (1..9) characters, or what is left of the file when it ends first, and converts them; value is
  // changed only on ok. end_of_file: the field holds no number because the file ended (or n is outside 1..9).
  FieldStatus number(int n, int& value);

 private:
  std::FILE* file_;
};

#endif
