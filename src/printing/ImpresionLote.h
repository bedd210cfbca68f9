#pragma once

#include "engine/MarcoImpresion.h"
#include "printing/InformeDocumento.h"

#include <QString>
#include <QVector>

class QWidget;

namespace core
{
struct FormularioPaciente;
}

namespace printing
{

// One row of the print-all window's grid.
struct FilaLote {
    QString fecha;  // as the documents list shows it
    QString titulo; // the structure's title
    QString autor;
    QString tabla;  // the structure's internal name, also its data table's
    QString numero; // the entry number as the list holds it
    bool marcada = true;
};

// The patient block from the patient form: the name in proper case, the
// other texts as the form shows them, the empty birth date's mask
// ("dd/mm/aaaa") as nothing.
BloquePaciente bloqueDeFormulario(const core::FormularioPaciente &formulario);

// "<patient> - <row as 00> - <yyyymmdd> - <title>"; `fila` counts from 1.
QString captionLote(const QString &paciente, int fila, const QDate &fecha, const QString &titulo);

struct ResultadoLote {
    int documentos = 0; // composed and shown or sent
    int omitidos = 0;   // rows skipped with a report
    engine::Desenlace desenlace = engine::Desenlace::SinSalida;
};

// Previews (modally, one after another, over `ventana`) or prints every
// ticked row in grid order, each read from the store and laid out as its
// structure places its fields, with `paciente` as the patient block. Printed
// documents go out as one job, each on pages of its own; the printer dialog,
// when asked, comes once. A row that cannot be printed (its structure is
// none, its number no number, its entry or data row gone, its data
// unreadable) is reported once and skipped. Nothing without the right to
// print clinical documents.
ResultadoLote imprimirLote(const QVector<FilaLote> &filas, const BloquePaciente &paciente,
                           bool vistaPrevia, bool dialogo, QWidget *ventana);

} // namespace printing
