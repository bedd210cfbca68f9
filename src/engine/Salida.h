#pragma once

#include "engine/Motor.h"

#include <QPageLayout>

#include <vector>

class QPrinter;
class QWidget;

namespace engine
{

// SinImpresora: the machine has no printer and the job had no file to go to.
// ArchivoNoEscrito: the job went to a file (the printer dialog's "print to
// file") that could not be written whole; the old file is kept.
enum class ResultadoImpresion { Impreso, Cancelado, Fallo, SinImpresora, ArchivoNoEscrito };

// Tells the user the machine has no printer and how the document is still
// kept: its preview exports a PDF.
void avisarSinImpresora(QWidget *padre);
// A PDF's path as the user typed it, with ".pdf" added when it has another
// ending or none.
QString rutaPdf(const QString &ruta);

QSizeF papelTwips(const QPageLayout &pagina);
// The paper's orientation the layout asks for.
QPageLayout::Orientation orientacion(const Informe &informe);

// Writes the report to a PDF file on `papel` (the current printer's when empty,
// papelActual()),
// whole or not at all; false, with `error` and an existing file untouched,
// when it cannot.
bool exportarPdf(const Informe &informe, const QString &ruta, QString *error = nullptr,
                 const QPageSize &papel = QPageSize());

// Prints every page on `impresora` as it is set up. A job with an output file
// name is written whole or not at all, an existing file kept on failure with
// `error` saying why.
ResultadoImpresion imprimir(const Informe &informe, QPrinter &impresora, QString *error = nullptr);
// Prints on the program's current printer (Impresoras.h), after the printer dialog when `dialogo`
// is set; a cancelled dialog is a normal end that prints nothing. A file the
// job could not write is told to the user here (ArchivoNoEscrito), and its
// reason given in `error`.
ResultadoImpresion imprimir(const Informe &informe, bool dialogo, QWidget *padre = nullptr,
                            QString *error = nullptr);

// Several reports as one job, in order, each on new pages counted on its own.
ResultadoImpresion imprimir(const std::vector<const Informe *> &informes, QPrinter &impresora,
                            QString *error = nullptr);
ResultadoImpresion imprimir(const std::vector<const Informe *> &informes, bool dialogo,
                            QWidget *padre = nullptr, QString *error = nullptr);

} // namespace engine
