#pragma once

#include <QComboBox>

namespace vorlanta {

// A text box with a pick list of fixed choices. Typing shows the choices that begin with the
// text (capitalisation aside) with the first of them highlighted; the arrow keys move the
// highlight; Enter takes the highlighted choice and moves on. Leaving the box keeps only a
// whole choice: any other text is emptied, so what the box shows is always what counts.
class ChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget *parent = nullptr);

    // The choices shown, with the value each stands for (the shown text when none); none is
    // chosen afterwards.
    void setChoices(const QStringList &shown, const QStringList &values = {});

    // The choice the box holds (capitalisation aside), or -1.
    int chosen() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void highlightFirst();
    // The highlighted choice while the list shows, else the first that begins with the text.
    int bestMatch() const;
    void keepWholeChoice();
};

} // namespace vorlanta
