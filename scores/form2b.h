#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
struct GameState;

// The name dialog after an admitted result: Ok or Enter in the field sets playerName to the
// text exactly as typed; the close box leaves playerName as it was; Escape does nothing.
class Form2b : public QDialog
{
    Q_OBJECT
public:
    explicit Form2b(GameState &state, QWidget *owner = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void confirm();

    GameState &m_state;
};
