#pragma once

#include <QLabel>

namespace ui
{

// A one-line label whose text, when it does not fit, is drawn cut with "…"
// and shown whole in its tooltip. `text()` stays the whole text, so whoever
// sets it need not know the label's width, and a wider label shows more.
class EtiquetaRecortada : public QLabel
{
    Q_OBJECT

public:
    explicit EtiquetaRecortada(const QString &texto, QWidget *padre = nullptr);

    // The text as it is drawn at the label's present width.
    QString textoVisto() const;

protected:
    bool event(QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
};

} // namespace ui
