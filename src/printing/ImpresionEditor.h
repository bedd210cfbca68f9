#pragma once

#include "engine/MarcoImpresion.h"
#include "printing/InformeDocumento.h"

#include <QDate>
#include <QString>
#include <QVector>

class QWidget;

namespace printing
{

// The record-entry window's patient panel as printing reads it: the panel's
// title (the patient's name), the captions of its labels 1 to 8 by index, the
// birth date held by label 6's tag, the e-mail box, and the three phones held
// by the phones box's tag, joined by "¶".
struct PanelPacienteImpreso {
    QString titulo;
    QString etiquetas[9]; // [1] .. [8]
    QString nacimiento;
    QString correo;
    QString telefonos;
};

// The patient block from the panel. An empty birth date or the empty mask
// ("dd/mm/aaaa") prints empty, with no age; another text that is no date
// prints as it stands, without an age, and sets `fechaNoValida`.
BloquePaciente bloqueDePanel(const PanelPacienteImpreso &panel, bool *fechaNoValida = nullptr);

// The document the record-entry window's page shows, with the entry's values.
struct DocumentoEditor {
    QString titulo;
    // As placed on the page, in twips; every element with a value box (the
    // date stamp of a page just stored included) has `cajaValor` set.
    QVector<ElementoDocumento> elementos;
    QDate fecha; // the entry's date
    QString autor;
    QString paciente; // the entry's patient name, for the caption
    QString firmaImagen;
    QString firmaLinea1;
    QString firmaLinea2;
};

// "<patient> - <yyyymmdd> - <title>".
QString captionEditor(const QString &paciente, const QDate &fecha, const QString &titulo);

// Previews (in the report host window) or prints the page's document: no
// patient query, so it always runs when the user may print clinical
// documents. A preview is modeless unless `esperar` (one of a run of
// previews) holds the caller until the user closes it. Failures are reported
// as the record-entry window's "proGeneral_Documento_Imprimir", with an
// empty detail.
engine::ResultadoMarco imprimirDocumentoEditor(bool vistaPrevia, bool dialogo,
                                               const DocumentoEditor &documento,
                                               const PanelPacienteImpreso &panel, QWidget *ventana,
                                               bool esperar = false);

} // namespace printing
