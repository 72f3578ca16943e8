/*
 * Gathers names without repeats, keeping the first one added apart because the set sorts them, and
 * shows the box for several.
 */
#include "lvdesk/files/missing_pictures.h"

#include "lvdesk/base/app.h"
#include "lvdesk/base/messages.h"

void MissingPictures::Add(const std::string& name)
{
    if (!name.empty() && names_.insert(name).second && first_.empty())
        first_ = name;
}

void MissingPictures::TellOfSeveral(MessageId several) const
{
    ShowMessageBox(gApp.frame, several, first_, std::to_string(Others()));
}
