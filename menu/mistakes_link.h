#pragma once

#include <functional>

class HyperlinkLabel;
class QWidget;

// The score summary's "Show my mistakes" link: a small text link in the free space right of the
// summary's Ok button, in the summary's blue; nothing of the summary moves or changes. A click
// runs `open`.
HyperlinkLabel *addMistakesLink(QWidget *summary, std::function<void()> open);
