// Scope guards: each undoes something when its scope ends, so that every early return is right.
#pragma once

#include "common/win32.h"

#include <type_traits>
#include <utility>

// Base of the guards, which stay in the scope that made them.
struct Pinned {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
};

// Puts a variable's present value back; the second form also gives it a value for the meantime.
template <class T>
class [[nodiscard]] Restore : Pinned {
public:
    explicit Restore(T& variable) : variable_{variable}, saved_(variable) {}
    Restore(T& variable, std::type_identity_t<T> meanwhile)
        : variable_{variable}, saved_(std::exchange(variable, std::move(meanwhile)))
    {
    }
    ~Restore() { variable_ = std::move(saved_); }

private:
    T& variable_;
    T saved_;
};

// Runs an action when the scope ends.
template <class Action>
class [[nodiscard]] OnExit : Pinned {
public:
    explicit OnExit(Action action) : action_{std::move(action)} {}
    ~OnExit() { action_(); }

private:
    Action action_;
};

// Keeps a pen, brush, font or bitmap selected. Declare it after the object's owner: GDI does not
// delete an object that is still selected.
class [[nodiscard]] Selected : Pinned {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_{dc}, previous_{SelectObject(dc, object)} {}
    ~Selected()
    {
        if (previous_)
            SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Restores all GDI state of a device context: selections, modes, mapping and clipping.
class [[nodiscard]] SavedDC : Pinned {
public:
    explicit SavedDC(HDC dc) : dc_{dc}, level_{SaveDC(dc)} {}
    ~SavedDC()
    {
        if (level_)
            RestoreDC(dc_, level_);
    }

private:
    HDC dc_;
    int level_;
};

class [[nodiscard]] HiddenCursor : Pinned {
public:
    HiddenCursor() { ShowCursor(FALSE); }
    ~HiddenCursor() { ShowCursor(TRUE); }
};

// The memory of a global block; null when the block cannot be locked.
template <class T = BYTE>
class [[nodiscard]] LockedGlobal : Pinned {
public:
    explicit LockedGlobal(HGLOBAL block)
        : block_{block}, data_{block ? static_cast<T*>(GlobalLock(block)) : nullptr}
    {
    }
    ~LockedGlobal()
    {
        if (data_)
            GlobalUnlock(block_);
    }

    T* Get() const { return data_; }
    T* operator->() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }
    size_t Bytes() const { return data_ ? GlobalSize(block_) : 0; }

private:
    HGLOBAL block_;
    T* data_;
};
