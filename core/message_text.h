#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts from files and boxes as they appear inside the program's messages. A
// message goes to a window's label or message box and to the terminal of
// probit-batch, so a value copied from a file must neither drive the terminal
// (an escape sequence), hide part of the message (a NUL) nor swamp it (a field
// of many megabytes).

// A value quoted in a message is cut after this many characters.
inline constexpr std::size_t kShownValueLength = 60;

// The text with every byte that is not a printable character shown as \xHH:
// control characters (C0, DEL and the C1 range U+0080..U+009F) and bytes that
// are not part of valid UTF-8. Letters of every script are kept as they are.
// For names of files, which must stay whole to be found again.
std::string EscapedForMessage(std::string_view text);

// EscapedForMessage, and when the text has more than kShownValueLength
// characters, its first kShownValueLength - 3 followed by "..." (a cut never
// splits a character or an escape). For a value from a file or a box.
std::string ShownValue(std::string_view text);

// A text as every message quotes it, in single quotes: a value from a file, a
// box or the command line as ShownValue shows it ('5x', cut when long), or,
// with kWholeText, all of it as EscapedForMessage shows it (a file's name or
// a dataset's label, which must stay whole to be found again).
inline constexpr std::size_t kWholeText = std::string_view::npos;
std::string Quoted(std::string_view text, std::size_t longest = kShownValueLength);

// The system's text for an error number ("No space left on device"), as
// strerror gives it, but safe to ask from several threads at once.
std::string SystemErrorText(int error);
