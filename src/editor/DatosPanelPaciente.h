#pragma once

#include <QImage>
#include <QString>

namespace core
{
struct FormularioPaciente;
}

namespace editor
{

struct FichaPaciente;

// What the record-entry window's patient panel shows: the patient's name,
// the photo and the fifteen rows, with the two tags printing reads back.
struct DatosPanelPaciente {
    static constexpr int kFilas = 15;
    static constexpr int kNacimiento = 6; // "<birth date> - <age>"
    static constexpr int kTelefonos = 9;

    QString titulo;
    QImage foto;               // null: no photo section
    QString filas[kFilas + 1]; // [1] .. [15]
    QString nacimiento;        // row 6's tag: the birth date alone
    QString telefonos;         // row 9's tag: the phones joined by "¶"

    // From the main window's patient form as it shows now, under `nombre`.
    // Texts are copied as they stand, empty ones included; the main phone
    // shows even when empty, so the phones may start with ", ".
    static DatosPanelPaciente deFormulario(const QString &nombre,
                                           const core::FormularioPaciente &formulario);
    // From a patient's row; without a birth date row 6 and its tag stay empty.
    static DatosPanelPaciente deFicha(const FichaPaciente &ficha, const QImage &foto);
};

// The row's title ("NO. HISTORIA" ...), rows 1 to 15.
QString tituloFilaPanel(int fila);
// Rows shown in a text box (`PanelPaciente_TXT`): phones, e-mail and notes;
// the others are labels (`PanelPaciente_LBL`).
bool filaPanelEsTexto(int fila);
// Notes rows, taller than the rest.
bool filaPanelEsNota(int fila);

} // namespace editor
