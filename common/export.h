// The edge of a library. Other programs call the exports, knowing nothing of C++: an exception must not
// reach them, and a null where an address is needed must not cost them their process. An export whose body
// may throw runs it through Exported, which answers the export's failure value in place of either. One that
// throws nothing may test its pointers by hand instead.
//
//     BOOL WINAPI ZelGetClientRect(HWND window, RECT* rect)
//     {
//         return Exported(FALSE, {rect}, [&] { return MakeInclusive(GetClientRect(window, rect), *rect); });
//     }
#pragma once

#include <algorithm>
#include <initializer_list>
#include <type_traits>

inline bool AllPresent(std::initializer_list<const void*> needed)
{
    return std::ranges::all_of(needed, [](const void* pointer) { return pointer != nullptr; });
}

// `needed` lists the pointers without which the body cannot run.
template <class Failure, class Body>
auto Exported(Failure failure, std::initializer_list<const void*> needed, Body&& body) noexcept
    -> decltype(body())
{
    using Result = decltype(body());
    if (!AllPresent(needed))
        return static_cast<Result>(failure);
    try {
        return body();
    } catch (...) {
        return static_cast<Result>(failure);
    }
}

// For an export that answers nothing.
template <class Body>
requires std::is_void_v<decltype(std::declval<Body>()())>
void Exported(std::initializer_list<const void*> needed, Body&& body) noexcept
{
    if (!AllPresent(needed))
        return;
    try {
        body();
    } catch (...) {
    }
}
