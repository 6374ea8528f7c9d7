#pragma once

#include <QFrame>

class QLabel;

namespace vorlanta {

// One quick-access entry of the command panel: a caption, a hint ("^C", " >>") and a marker
// shown while the entry has the focus. Double-click or Enter activates an entry that opens a
// window; a mouse release or Enter activates an entry that pops up a menu.
class QuickEntry : public QFrame
{
    Q_OBJECT
public:
    enum class Kind
    {
        Window,
        Popup
    };

    QuickEntry(const QString &caption, const QString &hint, Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return mKind; }
    QString caption() const;
    // The current entry is drawn lighter with a bold hint; its marker shows while focused.
    void setCurrent(bool current);
    bool isCurrent() const { return mCurrent; }

signals:
    void activated();
    // Focus or the mouse came to this entry.
    void highlighted();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    Kind mKind;
    bool mCurrent = false;
    QLabel *mMarker = nullptr;
    QLabel *mCaption = nullptr;
    QLabel *mHint = nullptr;
};

} // namespace vorlanta
