// The picture files that one opening of a file cannot find, or finds but cannot read, told to the user in a
// single box however many elements show them.
#pragma once

#include "lvdesk/base/messages.h"

#include <set>
#include <string>

class MissingPictures {
public:
    // Each name counts once, however often it is added.
    void Add(const std::string& name);

    bool Empty() const { return first_.empty(); }
    // The first name added, and how many others followed it.
    const std::string& First() const { return first_; }
    int Others() const { return static_cast<int>(names_.size()) - 1; }

    // Nothing when none is missing. One name is told by `tellOfOne`, several by the box `several`, which
    // names the first and counts the others.
    template <class TellOfOne>
    void Tell(TellOfOne tellOfOne, MessageId several = MSG_FILES_MISSING) const
    {
        if (Others() == 0)
            tellOfOne(first_);
        else if (!Empty())
            TellOfSeveral(several);
    }

private:
    void TellOfSeveral(MessageId several) const;

    std::string first_;
    std::set<std::string> names_;
};
