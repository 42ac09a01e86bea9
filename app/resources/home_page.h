// Tolvane's home page for Wexmor: shown in the exe's version information and
// by the program itself, so it is written down once, here. Plain C
// preprocessor only, because the resource compiler reads this file too.
#ifndef WEXMOR_APP_RESOURCES_HOME_PAGE_H
#define WEXMOR_APP_RESOURCES_HOME_PAGE_H

#define WEXMOR_HOME_PAGE "https://www.tolvane.dk/"

#endif
