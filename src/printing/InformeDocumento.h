#pragma once

#include "engine/MarcoImpresion.h"
#include "printing/DisenoDocumento.h"

#include <QSqlRecord>
#include <QString>
#include <QVector>

class QWidget;

namespace printing
{

// One clinical document as the clinical-document report prints it: its
// elements as laid out and filled, and what goes around them.
struct DocumentoImpreso {
    QString titulo;
    QVector<ElementoDocumento> elementos;
    QString fecha;   // the entry's date as the documents list shows it
    QString usuario; // the author
    QString firmaImagen;
    QString firmaLinea1;
    QString firmaLinea2;
};

// The report header's patient block, as printed.
struct BloquePaciente {
    QString Paciente;
    QString NoHistoria;
    QString TipoDocumento;
    QString NoIdentidad;
    QString FechaNacimiento;
    QString Edad;
    QString Genero;
    QString EstadoCivil;
    QString Ocupacion;
    QString Correo;
    QString Entidad;
    QString Telefono;
    QString TelefonoO;
    QString TelefonoM;
};

// The block from the patient's row: the birth date written "dd/MM/yyyy" and
// the age from it, NULL columns empty.
BloquePaciente bloqueDeFila(const QSqlRecord &paciente);

// The patient block's row, bound to `NoHistoria`.
QString sqlPacienteDocumento();

// "<patient> - <yyyymmdd> - <title>"; the date part is empty when `fecha` is
// no date.
QString captionDocumento(const QString &paciente, const QString &fecha, const QString &titulo);

// Fills `APLrepDocumento` through `l`: the house header, the title and the
// patient block from `paciente`, one field slot per element (slots past the
// designed ones are added, so every element prints), the footer line, and
// the creation date, author and signature. Every step that fails is
// reported and the next one runs.
void llenarInformeDocumento(engine::Llenado &l, const DocumentoImpreso &documento,
                            const BloquePaciente &paciente);

// What every print of a clinical document says instead of previewing or
// printing it when its data were not loaded (a statement that failed, a
// server gone for a moment, the entry's rows gone): titles and a signature
// over no values would pass for an entry that holds nothing.
QString textoDatosNoCargados();
void avisarDatosNoCargados(QWidget *ventana);

// Previews `documento` of patient `noHistoria` in the report host window
// (modeless) or prints it, after the printer dialog when asked. Nothing
// happens, without a word, when the signed-in user may not print clinical
// documents or the patient has no row; a patient row that cannot be read is
// reported first.
engine::ResultadoMarco imprimirDocumento(bool vistaPrevia, bool dialogo, const QString &noHistoria,
                                         const DocumentoImpreso &documento, QWidget *ventana);

} // namespace printing
