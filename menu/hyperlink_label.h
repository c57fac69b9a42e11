#pragma once

#include "platform/release_click.h"

#include <QLabel>
#include <QUrl>
#include <functional>

// A web address shown as a label: cyan and underlined while the pointer is over it, and
// opened in the web browser by a click.
class HyperlinkLabel : public QLabel
{
    Q_OBJECT
public:
    using Opener = std::function<void(const QUrl &)>;

    HyperlinkLabel(const QString &address, QWidget *parent = nullptr);

    // Tests open addresses their own way; the program's opener is the desktop's browser.
    void setOpener(Opener opener) { m_opener = std::move(opener); }
    bool isHot() const { return m_hot; }

public Q_SLOTS:
    // Opens the address, as a click with the mouse does; assistive tools press the link here.
    void click();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setHot(bool hot);

    Opener m_opener;
    bool m_hot = false;
    ReleaseClick m_click;
};
