/*
 * Looks a patient up in the `Pacientes` table and turns the row into the texts the editor's panel
 * shows. The search fills the record's fields from a single query; the two text methods then work
 * only on those fields and never go back to the database. A failed query and a patient who isn't
 * there are separate outcomes: the first returns false, the second returns true with `hallado`
 * false.
 */
#include "editor/FichaPaciente.h"

#include "core/TextoFecha.h"
#include "data/Bd.h"

#include <QSqlRecord>

namespace editor
{

namespace
{

// The column name is decoded as UTF-8 so that "Acompañante" matches. A NULL column gives an empty
// string.
QString textoColumna(const QSqlRecord &r, const char *columna)
{
    return r.value(QString::fromUtf8(columna)).toString();
}

} // namespace

bool FichaPaciente::buscar(const QString &cadena, const QString &noHistoria, const QString &nombre,
                           FichaPaciente *f, bool *hallado, data::ErrorBd *error)
{
    *hallado = false;
    const QString sql =
        "SELECT NoHistoria, Nombre, Identificacion, NoIdentificacion, Genero, EstadoCivil, "
        "FechaNacimiento, Ocupacion, Entidad, Telefono, TelefonoOficina, TelefonoMovil, "
        "TelefonoOtro, CorreoE, Remitido, LugarResidencia, Acompañante, Notas, NotasPrivadas, "
        "Imagen FROM Pacientes WHERE NoHistoria = ? OR Nombre = ?";
    const data::ResultadoBd r = data::Bd::consultar(cadena, sql, {noHistoria, nombre});
    if (!r.ok) {
        *error = r.error;
        // Replaces whatever detail came with the error by the statement and the history number;
        // the name searched for isn't included.
        error->detalle = sql + " [NoHistoria " + noHistoria + "]";
        return false;
    }
    // No match is not an error: `f` keeps what it held, so the caller must check `hallado` before
    // using it.
    if (r.filas.isEmpty())
        return true;
    // The history number names the patient; a name is only the fallback.
    QSqlRecord fila = r.filas.first();
    // The OR can bring back a namesake's row ahead of the numbered one, so the first row stands
    // only when no row has the number.
    for (const QSqlRecord &candidata : r.filas)
        if (candidata.value("NoHistoria").toString() == noHistoria) {
            fila = candidata;
            break;
        }
    *hallado = true;
    f->NoHistoria = textoColumna(fila, "NoHistoria");
    f->Nombre = textoColumna(fila, "Nombre");
    f->Identificacion = textoColumna(fila, "Identificacion");
    f->NoIdentificacion = textoColumna(fila, "NoIdentificacion");
    f->Genero = textoColumna(fila, "Genero");
    f->EstadoCivil = textoColumna(fila, "EstadoCivil");
    const QVariant nacimiento = fila.value("FechaNacimiento");
    f->FechaNacimiento = nacimiento.isNull() ? QDate() : nacimiento.toDate();
    f->Ocupacion = textoColumna(fila, "Ocupacion");
    f->Entidad = textoColumna(fila, "Entidad");
    f->Telefono = textoColumna(fila, "Telefono");
    f->TelefonoOficina = textoColumna(fila, "TelefonoOficina");
    f->TelefonoMovil = textoColumna(fila, "TelefonoMovil");
    f->TelefonoOtro = textoColumna(fila, "TelefonoOtro");
    f->CorreoE = textoColumna(fila, "CorreoE");
    f->Remitido = textoColumna(fila, "Remitido");
    f->LugarResidencia = textoColumna(fila, "LugarResidencia");
    f->Acompanante = textoColumna(fila, "Acompañante");
    f->Notas = textoColumna(fila, "Notas");
    f->NotasPrivadas = textoColumna(fila, "NotasPrivadas");
    f->Imagen = textoColumna(fila, "Imagen");
    return true;
}

QString unirTelefonos(const QString &principal, const QStringList &otros)
{
    // For example, "555" with "", "300" and "" gives "555, 300".
    QString t = principal;
    for (const QString &otro : otros)
        if (!otro.isEmpty())
            t += ", " + otro;
    return t;
}

QString FichaPaciente::textoTelefonos() const
{
    return unirTelefonos(Telefono, {TelefonoOficina, TelefonoMovil, TelefonoOtro});
}

QString FichaPaciente::textoNacimiento() const
{
    // An invalid date covers both NULL and a stored value that doesn't convert to a date.
    if (!FechaNacimiento.isValid())
        return QString();
    return FechaNacimiento.toString("dd/MM/yyyy") + " - " + core::funEdadTexto(FechaNacimiento);
}

} // namespace editor
