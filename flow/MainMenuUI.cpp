// Registration of the main menu's run-wide choices.
#include "flow/MainMenuUI.h"

#include "engine/ClassRegistry.h"

namespace pr {

int MainMenuUI::envnumber = 0;
int MainMenuUI::pendulu_no = 0;

PR_REGISTER(MainMenuUI) {
    c.staticField("envnumber", &MainMenuUI::envnumber).staticField("pendulu_no", &MainMenuUI::pendulu_no);
}

}  // namespace pr
