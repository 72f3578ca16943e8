// The Print Queue dialog of the running program.
#pragma once

#include "lvdesk/dialogs/print/print_queue_ids.h"
#include "tests/app/program.h"

// Opens the dialog by its command before the base class is built, as that needs the window, and
// adds files through the file dialog that a button brings up.
class QueueDialog : public ProgramDialog {
public:
    explicit QueueDialog(Program& app) : ProgramDialog{Open(app)}, app_{app} {}

    const QueueDialog& Add(int button, const std::string& file) const
    {
        Press(button);
        // Press has settled, so the file dialog is already in front.
        app_.ChooseFile(file);
        return *this;
    }

    // As by a double click.
    void EditSelected() const
    {
        PostMessageA(*this, WM_COMMAND, MAKEWPARAM(IDC_QUEUE_LIST, LBN_DBLCLK), 0);
        app_.Settle();
    }

private:
    static ProgramDialog Open(Program& app)
    {
        app.Post(CMD_PRINT_QUEUE);
        app.Settle();
        return app.Dialog("Print Queue");
    }

    Program& app_;
};
