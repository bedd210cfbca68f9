#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace data
{
struct ErrorBd;
}

namespace core
{

// The one error reporter: appends one line of ten '|'-joined fields to SE.log
// in the program folder and, with `mostrar`, shows the error window over
// `formulario` (see ZUVwSysME::mostrarReporte) and returns when it is closed.
// It never fails and never throws; a line that cannot be written is lost.
void proErrorRegistrar(const QVariant &numero, const QString &descripcion, const QString &origen,
                       const QString &ventana, const QString &proceso, const QString &usuario,
                       const QString &detalle, QWidget *formulario, bool mostrar);

// Shorthand for a failed data operation: user taken from the signed-in state.
void proErrorRegistrar(const data::ErrorBd &error, const QString &ventana, const QString &proceso,
                       QWidget *formulario, bool mostrar = true);

// The log line for the given fields (exposed for tests): one report is one
// line of ten fields. Inside a field '|' is written as the broken bar '¦',
// and a backslash escapes what could be misread: "\\" for '\', "\¦" for a
// broken bar of the text itself, "\r" and "\n" for CR and LF.
QString lineaRegistro(const QDateTime &momento, const QVariant &numero, const QString &descripcion,
                      const QString &origen, const QString &ventana, const QString &proceso,
                      const QString &usuario, const QString &detalle);

// Where the log is: SE.log in the program folder.
QString rutaRegistro();

// The fields of a line lineaRegistro() wrote, each read back as it was given
// (date, time, "Clinara", window, process, user, detail, number, source,
// description); another line gives what its '|' split, read the same way.
QStringList camposRegistro(const QString &linea);

} // namespace core
