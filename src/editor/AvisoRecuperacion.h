#pragma once

#include <QLabel>
#include <QPointer>

namespace editor
{

// A band across a record-entry window, below `debajoDe`, telling that the
// entry's automatic copies are not being kept. It takes no focus and no
// clicks, so the typing goes on under it; it follows the window's size.
class AvisoRecuperacion : public QLabel
{
public:
    AvisoRecuperacion(QWidget *ventana, QWidget *debajoDe);

    // Shows `texto`; an empty one hides the band.
    void poner(const QString &texto);

    // The notice for automatic copies that fail in `carpeta` with `motivo`.
    static QString texto(const QString &carpeta, const QString &motivo);
    // `motivo` as a sentence of its own: the system's reasons ("File too
    // large") come without a full stop.
    static QString oracion(const QString &motivo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void colocar();

    QPointer<QWidget> m_debajoDe;
};

} // namespace editor
