// Copying the centre of the typed locator: every way to ask for it, the
// locators that must leave the clipboard alone, and the input limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/narrow_text.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

using CopyTest = WexmorTest;

TEST_F(CopyTest, EnterCopiesTheInitialLocatorsCentre) {
  activate_form();
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
  EXPECT_TRUE(app().running());
}

TEST_F(CopyTest, TypedLowercaseShowsAsCapitalsAndCopies) {
  replace_locator("jo65fr", "JO65FR");
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), "55.7291666666667, 12.4583333333333");
}

// The box keeps the focus, as after Enter: the next key typed goes on
// into the locator.
TEST_F(CopyTest, AltCCopiesAndLeavesTheFocusInTheBox) {
  activate_form();
  press_key('C', {VK_MENU});
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
  EXPECT_EQ(focus_in_thread_of(app().form()), app().edit());
}

TEST_F(CopyTest, ClickOnTheButtonCopies) {
  click_at(centre_on_screen(app().button()));
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
}

TEST_F(CopyTest, NinthTypedCharacterIsRefused) {
  activate_form();
  send_bounded(app().edit(), EM_SETSEL, 8, 8);
  type_text("A");
  expect_earlier_input_handled();
  EXPECT_EQ(locator_text(), "JO65FR24");
}

TEST_F(CopyTest, PasteBeyondEightCharactersIsRefused) {
  ASSERT_TRUE(put_clipboard_text("A"));
  activate_form();
  send_bounded(app().edit(), EM_SETSEL, 8, 8);
  press_key('V', {VK_CONTROL});
  expect_earlier_input_handled();
  EXPECT_EQ(locator_text(), "JO65FR24");
}

class InvalidLocatorTest : public WexmorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InvalidLocatorTest, EnterLeavesTheClipboardAlone) {
  const std::string text = GetParam();
  std::string shown;
  for (char c : text) shown.push_back(static_cast<char>(std::toupper(c)));
  replace_locator(text, shown);
  press_key(VK_RETURN);
  expect_earlier_input_handled();
  EXPECT_EQ(clipboard_text(), kSentinel);
  EXPECT_TRUE(app().running());
}

// Too short, odd lengths, letters beyond R or X, digits where letters go.
INSTANTIATE_TEST_SUITE_P(Locators, InvalidLocatorTest,
                         ::testing::Values("", "J", "JO6", "SA", "JO65F", "JO65FR2", "JO65FZ",
                                           "1O65FR", "JOA5FR"));

// Text pasted from another program (as CF_UNICODETEXT), beyond ASCII too:
// the box holds it as it is, and a character outside ASCII never stands in
// for the letter or digit it looks like. Only the first 8 characters count,
// as ever.
struct PastedText {
  const char* name;
  const wchar_t* pasted;
  const wchar_t* shown;  // what the box then holds
  const char* copied;    // the line on the clipboard; nullptr: left alone
};

class PastedTextTest : public WexmorTest, public ::testing::WithParamInterface<PastedText> {};

TEST_P(PastedTextTest, CopiesOnlyALocatorOfPlainLettersAndDigits) {
  const PastedText& text = GetParam();
  replace_locator("", "");
  ASSERT_TRUE(put_clipboard_unicode_text(text.pasted));
  press_key('V', {VK_CONTROL});
  ASSERT_TRUE(wait_until([&] { return text_of(app().edit()) == text.shown; }))
      << "the box holds '" << narrow(text_of(app().edit())) << "'";
  ASSERT_TRUE(put_clipboard_text(kSentinel));
  press_key(VK_RETURN);
  if (text.copied != nullptr) {
    EXPECT_EQ(wait_for_clipboard_change(kSentinel), text.copied);
  } else {
    expect_earlier_input_handled();
    EXPECT_EQ(clipboard_text(), kSentinel);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PastedTextTest,
    ::testing::Values(
        PastedText{"FullwidthField", L"\uFF2A\uFF2F\uFF16\uFF15", L"\uFF2A\uFF2F\uFF16\uFF15",
                   nullptr},
        PastedText{"FullwidthLocator", L"\uFF2A\uFF2F\uFF16\uFF15\uFF26\uFF32\uFF12\uFF14",
                   L"\uFF2A\uFF2F\uFF16\uFF15\uFF26\uFF32\uFF12\uFF14", nullptr},
        PastedText{"AWithMacron", L"\u0100\u0100", L"\u0100\u0100", nullptr},
        PastedText{"SuperscriptDigits", L"JO\u2076\u2075", L"JO\u2076\u2075", nullptr},
        PastedText{"SubscriptDigits", L"JO\u2086\u2085", L"JO\u2086\u2085", nullptr},
        PastedText{"LowerCase", L"jo65fr24", L"JO65FR24", "55.7270833333333, 12.4375"},
        // The box takes 8 characters: the ninth, non-ASCII, stays outside.
        PastedText{"NinthCharacterBeyondAscii", L"IO91WM24\u00E9", L"IO91WM24",
                   "51.51875, -0.145833333333333"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct KeyThatDoesNothing {
  const char* name;
  WORD key;
  std::vector<WORD> modifiers;
};

class KeyThatDoesNothingTest : public WexmorTest,
                               public ::testing::WithParamInterface<KeyThatDoesNothing> {};

TEST_P(KeyThatDoesNothingTest, LeavesClipboardAndWindow) {
  activate_form();
  press_key(GetParam().key, GetParam().modifiers);
  expect_earlier_input_handled();
  EXPECT_EQ(clipboard_text(), kSentinel);
  EXPECT_TRUE(IsWindowVisible(app().form()));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyThatDoesNothingTest,
                         ::testing::Values(KeyThatDoesNothing{"ShiftEnter", VK_RETURN, {VK_SHIFT}},
                                           KeyThatDoesNothing{"CtrlEnter", VK_RETURN, {VK_CONTROL}},
                                           KeyThatDoesNothing{"AltEnter", VK_RETURN, {VK_MENU}},
                                           KeyThatDoesNothing{"Escape", VK_ESCAPE, {}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Alt+Enter leaves no trace either, whichever key the user lets go of
// first: the next Enter copies, rather than choosing from a window menu that
// letting go of Alt would have opened.
class AltEnterTest : public WexmorTest,
                     public ::testing::WithParamInterface<std::vector<KeyStroke>> {};

TEST_P(AltEnterTest, TheNextEnterCopies) {
  activate_form();
  send_keys(GetParam());
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
  EXPECT_EQ(find_top_level(app().process_id(), L"#32768"), nullptr) << "a menu is open";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, AltEnterTest,
    ::testing::Values(
        std::vector<KeyStroke>{
            {VK_MENU, false}, {VK_RETURN, false}, {VK_RETURN, true}, {VK_MENU, true}},
        std::vector<KeyStroke>{
            {VK_MENU, false}, {VK_RETURN, false}, {VK_MENU, true}, {VK_RETURN, true}}),
    [](const auto& param_info) {
      return std::string(param_info.param[2].key == VK_RETURN ? "EnterLetGoFirst"
                                                              : "AltLetGoFirst");
    });

}  // namespace
}  // namespace e2e
