// Text that never leaves its buffer, and the few text conversions that all layers share.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

// Lets the compiler check the arguments of a printf-like function.
#ifdef __clang__
#define PRINTF_LIKE(formatIndex) [[gnu::format(printf, formatIndex, formatIndex + 1)]]
#else
#define PRINTF_LIKE(formatIndex) [[gnu::format(gnu_printf, formatIndex, formatIndex + 1)]]
#endif

// Fills the buffer with as much of the text as fits before a terminator, and with zeros after it.
// False when the text was cut.
inline bool CopyText(std::span<char> buffer, std::string_view text)
{
    if (buffer.empty())
        return false;
    const size_t length = std::min(text.size(), buffer.size() - 1);
    std::char_traits<char>::move(buffer.data(), text.data(), length);
    std::fill(buffer.begin() + length, buffer.end(), '\0');
    return length == text.size();
}

// The text in a fixed buffer, which need not be terminated.
inline std::string_view TextOf(std::span<const char> buffer)
{
    return {buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0')};
}

inline std::string FormatList(const char* format, va_list arguments)
{
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    std::string text(std::max(length, 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

// printf into a string.
PRINTF_LIKE(1) inline std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatList(format, arguments);
    va_end(arguments);
    return text;
}

// -1234567 gives "-1,234,567".
inline std::string FormatThousands(int64_t value)
{
    std::string text = std::to_string(value);
    const ptrdiff_t firstDigit = value < 0 ? 1 : 0;
    for (ptrdiff_t at = std::ssize(text) - 3; at > firstDigit; at -= 3)
        text.insert(at, 1, ',');
    return text;
}

inline std::string StripThousands(std::string text)
{
    std::erase(text, ',');
    return text;
}

// Case is ASCII case throughout: extensions and keywords must compare alike in every locale.
constexpr char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string ToUpper(std::string_view text)
{
    std::string upper{text};
    for (char& c : upper)
        c = ToUpper(c);
    return upper;
}

constexpr char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string ToLower(std::string_view text)
{
    std::string lower{text};
    for (char& c : lower)
        c = ToLower(c);
    return lower;
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return ToUpper(x) == ToUpper(y); });
}
