/*
 * Reads and stores one user's prescription sheet design in the Formularios table. Reading runs a
 * query by user and hands the first row to the shared row reader. Storing builds a list of values
 * whose order must match the placeholders of one of two fixed statements, then runs that statement
 * in a transaction after checking the account. Both paths report failure through the return value
 * and fill the caller's error.
 */
#include "prescriptions/AlmacenFormulario.h"

#include <QString>

namespace prescriptions
{

namespace
{

// The two stores of a design, one per sheet kind: constant texts, every value
// bound in the column order listed (Usuario, the shared columns, then the
// kind's own).
const char *const kGuardarComputador =
    "INSERT INTO Formularios (Usuario, OpcionIncluirNoIDPaciente, OpcionFormatoFecha, "
    "DiseñoFuentePaciente, DiseñoFuenteTamañoPaciente, DiseñoFuentePresc, "
    "DiseñoFuenteTamañoPresc, TipoFormulario, DiseñoALinea1, DiseñoALinea2, DiseñoALinea3, "
    "DiseñoALinea4, DiseñoALinea5, DiseñoAFuenteLinea1, DiseñoAFuenteTamañoLinea1, "
    "DiseñoAFuenteLineas, DiseñoAFuenteTamañoLineas) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (Usuario) DO UPDATE SET "
    "OpcionIncluirNoIDPaciente = excluded.OpcionIncluirNoIDPaciente, "
    "OpcionFormatoFecha = excluded.OpcionFormatoFecha, "
    "DiseñoFuentePaciente = excluded.DiseñoFuentePaciente, "
    "DiseñoFuenteTamañoPaciente = excluded.DiseñoFuenteTamañoPaciente, "
    "DiseñoFuentePresc = excluded.DiseñoFuentePresc, "
    "DiseñoFuenteTamañoPresc = excluded.DiseñoFuenteTamañoPresc, "
    "TipoFormulario = excluded.TipoFormulario, "
    "DiseñoALinea1 = excluded.DiseñoALinea1, DiseñoALinea2 = excluded.DiseñoALinea2, "
    "DiseñoALinea3 = excluded.DiseñoALinea3, DiseñoALinea4 = excluded.DiseñoALinea4, "
    "DiseñoALinea5 = excluded.DiseñoALinea5, "
    "DiseñoAFuenteLinea1 = excluded.DiseñoAFuenteLinea1, "
    "DiseñoAFuenteTamañoLinea1 = excluded.DiseñoAFuenteTamañoLinea1, "
    "DiseñoAFuenteLineas = excluded.DiseñoAFuenteLineas, "
    "DiseñoAFuenteTamañoLineas = excluded.DiseñoAFuenteTamañoLineas";

// Takes 17 values like the statement above: the same eight leading ones, then the orientation and
// the eight positions. A column added here needs its placeholder, its excluded assignment and its
// value in guardarDiseno, at the same place in the order.
const char *const kGuardarPreimpreso =
    "INSERT INTO Formularios (Usuario, OpcionIncluirNoIDPaciente, OpcionFormatoFecha, "
    "DiseñoFuentePaciente, DiseñoFuenteTamañoPaciente, DiseñoFuentePresc, "
    "DiseñoFuenteTamañoPresc, TipoFormulario, DiseñoBOrientacion, DiseñoBFechaLeft, "
    "DiseñoBFechaTop, DiseñoBPacienteLeft, DiseñoBPacienteTop, DiseñoBPrescripcionLeft, "
    "DiseñoBPrescripcionTop, DiseñoBPrescripcionWidth, DiseñoBPrescripcionHeight) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (Usuario) DO UPDATE SET "
    "OpcionIncluirNoIDPaciente = excluded.OpcionIncluirNoIDPaciente, "
    "OpcionFormatoFecha = excluded.OpcionFormatoFecha, "
    "DiseñoFuentePaciente = excluded.DiseñoFuentePaciente, "
    "DiseñoFuenteTamañoPaciente = excluded.DiseñoFuenteTamañoPaciente, "
    "DiseñoFuentePresc = excluded.DiseñoFuentePresc, "
    "DiseñoFuenteTamañoPresc = excluded.DiseñoFuenteTamañoPresc, "
    "TipoFormulario = excluded.TipoFormulario, "
    "DiseñoBOrientacion = excluded.DiseñoBOrientacion, "
    "DiseñoBFechaLeft = excluded.DiseñoBFechaLeft, DiseñoBFechaTop = excluded.DiseñoBFechaTop, "
    "DiseñoBPacienteLeft = excluded.DiseñoBPacienteLeft, "
    "DiseñoBPacienteTop = excluded.DiseñoBPacienteTop, "
    "DiseñoBPrescripcionLeft = excluded.DiseñoBPrescripcionLeft, "
    "DiseñoBPrescripcionTop = excluded.DiseñoBPrescripcionTop, "
    "DiseñoBPrescripcionWidth = excluded.DiseñoBPrescripcionWidth, "
    "DiseñoBPrescripcionHeight = excluded.DiseñoBPrescripcionHeight";

// Only a null string becomes NULL; an empty but non-null line is stored as empty text. The typed
// QVariant keeps the bound NULL a string one.
QVariant textoONulo(const QString &t)
{
    return t.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

// Having no row is a success with `encontrado` false and `registro` untouched. A row that cannot
// be interpreted returns false with `encontrado` already true, so callers must test the return
// value first.
bool leerDiseno(const QString &cadena, const QString &usuario, data::FormularioRegistro *registro,
                bool *encontrado, data::ErrorBd *error)
{
    *encontrado = false;
    const data::ResultadoBd r = data::Bd::consultar(cadena, data::sqlFormulario(), {usuario});
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    if (r.vacio())
        return true;
    *encontrado = true;
    QString motivo;
    if (!data::leerFormulario(r.filas.first(), registro, &motivo)) {
        error->descripcion = motivo;
        error->fuente = "Formularios";
        error->detalle = data::sqlFormulario();
        return false;
    }
    return true;
}

// The column names contain ñ, so the bytes must be decoded as UTF-8; Latin-1 would turn each ñ
// into two characters and name columns that don't exist.
QString sqlGuardarDiseno(bool computador)
{
    return QString::fromUtf8(computador ? kGuardarComputador : kGuardarPreimpreso);
}

bool guardarDiseno(const QString &cadena, const DisenoGuardar &d, data::ErrorBd *error)
{
    // These eight values fill the first eight placeholders of either statement, so their order is
    // fixed.
    QVariantList valores{d.usuario,        d.incluirNoId,
                         d.formatoFecha,   d.fuentePaciente,
                         d.tamanoPaciente, d.fuentePresc,
                         d.tamanoPresc,    QString(d.computador ? "Computador" : "Litografía")};
    // Adds nine values on either branch, 5 lines + 4 fonts and sizes or 1 orientation + 8
    // positions, giving the 17 that the chosen statement expects.
    if (d.computador) {
        for (const QString &l : d.lineas)
            valores << textoONulo(l);
        valores << d.fuenteLinea1 << d.tamanoLinea1 << d.fuenteLineas << d.tamanoLineas;
    } else {
        valores << d.orientacion;
        for (const QString &p : d.posiciones)
            valores << p;
    }
    // The design is the signed-in account's, named by its name: written only
    // while that name is still the account read at sign-in, not one renamed
    // elsewhere and replaced by another given the name meanwhile.
    data::ResultadoBd r;
    data::ErrorBd fallo;
    const bool hecho = data::Bd::transaccion(
        cadena,
        [&](data::Conexion &c) {
            // The check shares the transaction and connection with the write, and a failed check
            // skips the write, leaving its own error in `r`.
            r = d.cuenta.comprobar(c);
            if (r.ok)
                r = c.ejecutar(sqlGuardarDiseno(d.computador), valores);
            return r.ok;
        },
        &fallo);
    // Both steps can succeed and the transaction still fail, for example on commit. `r` would then
    // still say ok, so the transaction's error replaces it; an error already in `r` is kept as the
    // more specific one.
    if (!hecho && r.ok) {
        r.ok = false;
        r.error = fallo;
    }
    // A statement that ran without error but touched no row is reported as a failure, so the
    // caller never takes it for a stored design.
    if (r.ok && r.filasAfectadas == 0) {
        error->descripcion = "El diseño no quedó guardado";
        error->fuente = "Formularios";
        error->detalle = sqlGuardarDiseno(d.computador);
        return false;
    }
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

} // namespace prescriptions
