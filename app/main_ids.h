#pragma once

// The IDs of the main form's controls. The form description gives each
// control its ID, and the end-to-end tests find the controls by the same
// names. Each must be unique among the form's controls.

inline constexpr int kLocatorLabelId = 100;
inline constexpr int kLocatorEditId = 101;
inline constexpr int kClipboardButtonId = 102;
inline constexpr int kLinkLabelId = 103;
