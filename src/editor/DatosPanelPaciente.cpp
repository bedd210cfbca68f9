/*
 * Fills the patient panel's rows from either of two sources, the form on screen or a patient's
 * stored row, so that whoever shows the panel need not know which one it was. Rows count from 1
 * and the same number picks the title, the value and the kind of control, so the three must change
 * together.
 */
#include "editor/DatosPanelPaciente.h"

#include "core/Servicios.h"
#include "editor/FichaPaciente.h"

#include <QStringList>

namespace editor
{

namespace
{

// In row order: the title of row n is at n - 1, so row 6 reads the birth date title at index 5.
// Moving one means moving its value in both deFormulario and deFicha.
const char *const kTitulosPanel[DatosPanelPaciente::kFilas] = {
    "NO. HISTORIA", "DOCUMENTO",       "NO. DOCUMENTO",
    "GÉNERO",       "ESTADO CIVIL",    "FECHA DE NACIMIENTO Y EDAD",
    "OCUPACIÓN",    "ENTIDAD",         "TELÉFONOS",
    "CORREO",       "REMITIDO POR",    "LUGAR DE RESIDENCIA",
    "ACOMPAÑANTE",  "NOTAS GENERALES", "NOTAS RESERVADAS"};

const QString kSeparadorPanel = QStringLiteral("¶");

} // namespace

QString tituloFilaPanel(int fila)
{
    if (fila < 1 || fila > DatosPanelPaciente::kFilas)
        return QString();
    return QString::fromUtf8(kTitulosPanel[fila - 1]);
}

bool filaPanelEsTexto(int fila)
{
    // True for rows 9, 10, 14 and 15; the notes come in through filaPanelEsNota, so a new notes
    // row is added there alone.
    return fila == 9 || fila == 10 || filaPanelEsNota(fila);
}

bool filaPanelEsNota(int fila)
{
    return fila == 14 || fila == 15;
}

DatosPanelPaciente DatosPanelPaciente::deFormulario(const QString &nombre,
                                                    const core::FormularioPaciente &f)
{
    // Texts and lists are numbered separately, and neither number is the row's: row 2 takes
    // lista(1) and row 3 takes texto(2).
    const auto texto = [&f](int n) { return f.textos.value(n); };
    const auto lista = [&f](int n) { return f.listas.value(n); };
    DatosPanelPaciente d;
    d.titulo = nombre;
    d.foto = f.foto;
    d.filas[1] = texto(1);
    d.filas[2] = lista(1);
    d.filas[3] = texto(2);
    d.filas[4] = lista(2);
    d.filas[5] = lista(3);
    d.nacimiento = texto(7);
    // The dash is added even when the date or the age is empty, unlike in deFicha.
    d.filas[6] = d.nacimiento + " - " + f.edad;
    d.filas[7] = lista(5);
    d.filas[8] = lista(17);
    const QString principal = texto(8), oficina = texto(9), movil = texto(10);
    d.filas[9] = unirTelefonos(principal, {oficina, movil});
    // An empty phone keeps its place, so a main and a mobile number without an office one give
    // "main¶¶mobile".
    d.telefonos = QStringList{principal, oficina, movil}.join(kSeparadorPanel);
    d.filas[10] = texto(12);
    d.filas[11] = lista(6);
    d.filas[12] = lista(8);
    d.filas[13] = lista(13);
    d.filas[14] = texto(15);
    d.filas[15] = texto(16);
    return d;
}

DatosPanelPaciente DatosPanelPaciente::deFicha(const FichaPaciente &p, const QImage &foto)
{
    DatosPanelPaciente d;
    d.titulo = p.Nombre;
    d.foto = foto;
    d.filas[1] = p.NoHistoria;
    d.filas[2] = p.Identificacion;
    d.filas[3] = p.NoIdentificacion;
    d.filas[4] = p.Genero;
    d.filas[5] = p.EstadoCivil;
    if (p.FechaNacimiento.isValid()) {
        d.nacimiento = p.FechaNacimiento.toString("dd/MM/yyyy");
        d.filas[6] = p.textoNacimiento();
    }
    d.filas[7] = p.Ocupacion;
    d.filas[8] = p.Entidad;
    d.filas[9] = p.textoTelefonos();
    // Four phones here against three in deFormulario, so the tag has three separators instead of
    // two.
    d.telefonos = QStringList{p.Telefono, p.TelefonoOficina, p.TelefonoMovil, p.TelefonoOtro}.join(
        kSeparadorPanel);
    d.filas[10] = p.CorreoE;
    d.filas[11] = p.Remitido;
    d.filas[12] = p.LugarResidencia;
    d.filas[13] = p.Acompanante;
    d.filas[14] = p.Notas;
    d.filas[15] = p.NotasPrivadas;
    return d;
}

} // namespace editor
