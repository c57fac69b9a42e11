#include "menu/mistakes_link.h"

#include "game/game_state.h"
#include "menu/hyperlink_label.h"
#include "platform/window_font.h"

#include <QCoreApplication>
#include <QUrl>

namespace
{
// Right of Ok (152, 192, 49 x 30), level with its middle, inside the 353 x 231 client area.
constexpr QRect kLinkGeometry(209, 198, 136, 18);

struct Text {
    Q_DECLARE_TR_FUNCTIONS(MistakesLink)
};
} // namespace

HyperlinkLabel *addMistakesLink(QWidget *summary, std::function<void()> open)
{
    auto *link = new HyperlinkLabel(Text::tr("Show my mistakes"), summary);
    link->setObjectName(QStringLiteral("mistakesLink"));
    link->setTextFormat(Qt::PlainText);
    link->setGeometry(kLinkGeometry);
    link->setFont(designFont(QStringLiteral("MS Sans Serif"), 10));
    // The link sits on the summary's blue.
    QPalette back = link->palette();
    back.setColor(QPalette::Window, toQColor(kBoardBlue));
    link->setPalette(back);
    link->setOpener([open = std::move(open)](const QUrl &) { open(); });
    link->show();
    return link;
}
