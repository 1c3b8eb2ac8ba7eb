// The user guide command: the topic dialog, then the viewer for the chosen topic.
#include "core/dframe.h"
#include "windows/help_files.h"
#include "windows/owned_window.h"
#include "windows/rules/guide_text.h"
#include "windows/user_guide_window.h"

namespace {
// The topic list is read the first time the dialog opens in a run; a missing list leaves it
// empty, and the operator can still type a name.
void fillTopicList(AppGlobals& g) {
    if (g.ug_list_read) return;
    g.ug_list_read = true;
    const auto list = readTextFile("./ZT640.LST");
    g.UGuideStruct.topics = list ? readTopicNames(*list) : std::vector<std::string>();
    g.UGuideStruct.selection = g.UGuideStruct.topics.empty() ? -1 : 0;
    g.UGuideStruct.text[0] = '\0';
}
}  // namespace

void DFrame::CmUserGuide() {
    if (freq_type != 0) ClearFreqType();
    if (g.UserGuidePtr) {
        // One viewer at a time: this one closes, and the next one-second tick asks again.
        detail_ug = 1;
        g.UserGuidePtr->close();
        return;
    }
    fillTopicList(g);
    if (!pf.dialogs().userGuideTopics(g.UGuideStruct)) return;
    g.combo_select = chooseTopic(g.UGuideStruct.topics, g.UGuideStruct.selection, g.UGuideStruct.text);
    if (g.combo_select < 0) return;
    Paint();
    auto* viewer = new TUserGuide(this, pf, g, g.combo_select);
    g.UserGuidePtr = viewer;
    showOwnedBy(*viewer, *this, g.uguide_win_x, g.uguide_win_y);
}

void DFrame::openUserGuide() {
    CmUserGuide();
}
