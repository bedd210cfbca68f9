#pragma once

#include <QLabel>

namespace editor
{

// A band in a record-entry window telling that the entry's automatic copies
// are not being kept. The window gives it the top of the page's column (see
// APLwDocumentos::distribuir). It takes no focus and no clicks, so the typing
// goes on beside it.
class AvisoRecuperacion : public QLabel
{
public:
    explicit AvisoRecuperacion(QWidget *ventana);

    // Shows `texto`; an empty one hides the band.
    void poner(const QString &texto);

    // The notice for automatic copies that fail in `carpeta` with `motivo`.
    static QString texto(const QString &carpeta, const QString &motivo);
};

} // namespace editor
