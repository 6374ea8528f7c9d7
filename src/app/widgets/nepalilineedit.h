#pragma once

#include <QLineEdit>

namespace vorlanta {

class AppSettings;

// A box for a Nepali text. The core keeps such texts in the old font's encoding; the box shows
// them as Devanagari and hands back the stored form. Devanagari comes from the system's input
// method; with the old font's keyboard switched on, each key types the stored character it
// stood for (shown converted). Typed keys pass the key filter.
class NepaliLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NepaliLineEdit(QWidget *parent = nullptr);

    void setStoredText(const QString &stored);
    // The stored form of what the box shows. An untouched text comes back exactly as it was
    // put in, whatever spelling it had.
    QString storedText() const;

    // Longest stored text the box takes (0: no limit).
    void setMaxStoredLength(int length) { mMaxStored = length; }
    int maxStoredLength() const { return mMaxStored; }

    void setLegacyKeyboard(bool on);
    bool legacyKeyboard() const { return mLegacyKeys; }

    // Boxes of one window share the keyboard setting of the installation: switching it in one
    // box switches all of them and is remembered in vorlanta.ini.
    static void bindKeyboardSetting(const QList<NepaliLineEdit *> &boxes, AppSettings &settings);
    // The typing mode of every Nepali box of the program at once (the status bar's switch), and
    // the mode new boxes start in.
    static void setLegacyKeyboardEverywhere(bool on);
    static bool legacyKeyboardDefault() { return sLegacyDefault; }
    // "अ Devanagari" or "Old keyboard": what the status bar shows for a mode.
    static QString typingModeText(bool legacy);

signals:
    void legacyKeyboardToggled(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int legacyIndexFor(int shownPosition) const;
    void replaceStored(int from, int to, const QString &insert);
    void showStored(int legacyCursor);

    QString mStored; // stored form of what is shown
    // The last stored text put in by the program or by old-keyboard typing, and how it was
    // shown: while the box shows exactly that, the stored text is that one.
    QString mAnchorStored;
    QString mShownStored;
    bool mLegacyKeys = false;
    bool mSyncing = false;
    int mMaxStored = 0;
    static inline bool sLegacyDefault = false;
};

} // namespace vorlanta
