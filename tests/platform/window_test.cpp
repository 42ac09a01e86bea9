// The layer's windows made and shown without the application object (under
// Wine in the Windows build): a form gets what it needs of the program handed
// down, its owner, where its errors go, and what its close and the end of the
// Windows session mean.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/form.h"
#include "platform/form_description.h"

namespace {

class TForm_Alone : public platform::TForm {
 public:
  static const platform::TFormDescription<TForm_Alone>& Description() {
    static const platform::TFormDescription<TForm_Alone> description{
        .className = "TForm_Alone",
        .caption = "Alone",
        .left = 220,
        .top = 220,
        .clientWidth = 120,
        .clientHeight = 40,
        .color = platform::clBtnFace,
        .font = {.name = "MS Sans Serif", .height = -11, .color = platform::clWindowText},
        .pixelsPerInch = 96,
        .textHeight = 13,
        .icon = "MAINICON",
        .onCreate = nullptr,
        .onClose = &TForm_Alone::FormClose,
        .controls = {platform::TLabelDescription<TForm_Alone>{.field = &TForm_Alone::Label_Alone,
                                                              .id = 100,
                                                              .bounds = {4, 4, 40, 13},
                                                              .caption = "Label"},
                     platform::TButtonDescription<TForm_Alone>{
                         .field = &TForm_Alone::Button_Fail,
                         .id = 101,
                         .bounds = {50, 4, 60, 21},
                         .caption = "Fail",
                         .onClick = &TForm_Alone::Button_FailClick}},
    };
    return description;
  }

  platform::TLabel* Label_Alone = nullptr;
  platform::TButton* Button_Fail = nullptr;
  int closes = 0;

  void Button_FailClick(TObject* /*Sender*/) { throw platform::Exception("Disk on fire"); }
  void FormClose(TObject* /*Sender*/, platform::TCloseAction& /*Action*/) { ++closes; }
};

// What a test hands its form in place of the application, and what came back.
struct TestHost {
  std::vector<std::string> errors;
  int closed = 0;
  int sessionEnds = 0;

  platform::TFormHost Host() {
    return {.owner = nullptr,
            .showError = [this](const char* message) { errors.emplace_back(message); },
            .onClosed = [this] { ++closed; },
            .onEndSession = [this] { ++sessionEnds; }};
  }
};

class WindowTest : public ::testing::Test {
 protected:
  // What the application would do for the process first: the tooltip class
  // that the hints need.
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&classes));
  }

  TestHost host_;
};

TEST_F(WindowTest, AFormShowsWithoutTheApplicationAndHandsBackWhatConcernsIt) {
  TForm_Alone form;
  form.Load(TForm_Alone::Description(), host_.Host());
  form.Show();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), nullptr);
  EXPECT_EQ(GetParent(form.Button_Fail->Handle()), form.Handle());

  // A handler's error reaches the host, not a box of the layer's own.
  SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(form.Button_Fail->Id(), BN_CLICKED),
               reinterpret_cast<LPARAM>(form.Button_Fail->Handle()));
  EXPECT_EQ(host_.errors, std::vector<std::string>{"Disk on fire"});

  SendMessageW(form.Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(host_.sessionEnds, 1);

  SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form.closes, 1);
  EXPECT_EQ(host_.closed, 1);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

}  // namespace
