#pragma once

#include "printing/engine/Motor.h"

#include <QPageLayout>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace informes
{

enum class ResultadoImpresion { Impreso, Cancelado, Fallo };

// The paper of the current printer, or A4 when there is none.
QPageSize papelPredeterminado();
QSizeF papelTwips(const QPageLayout &pagina);
// The paper's orientation the layout asks for.
QPageLayout::Orientation orientacion(const Informe &informe);

// Paints every page on a paged device whose origin is the paper's corner.
bool pintarEn(QPagedPaintDevice &dispositivo, const Paginacion &pag);

// Writes the report to a PDF file on `papel` (the default paper when empty).
bool exportarPdf(const Informe &informe, const QString &ruta, QString *error = nullptr,
                 const QPageSize &papel = QPageSize());

// Prints every page on `impresora` as it is set up.
ResultadoImpresion imprimir(const Informe &informe, QPrinter &impresora);
// Prints on the current printer, after the printer dialog when `dialogo` is
// set; a cancelled dialog is a normal end that prints nothing.
ResultadoImpresion imprimir(const Informe &informe, bool dialogo, QWidget *padre = nullptr);

} // namespace informes
