#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace core
{

// What the upgrade or the start's repair did to the structures' names on a
// server (data::EstadoAlmacen::informe): written to the error log, and told
// once to the Administrador. The log itself keeps what is still to be told:
// its lines of this process after the last line saying they were told. It
// lives in the program folder, where the start that renamed wrote it; a new
// table, column or file for one message was not worth having.
namespace InformeNombres
{

// How the log's lines of the report, and the one saying they were told, are
// told apart from every other report: their window and process fields.
inline constexpr const char *kVentana = "ZUVEsquema";
inline constexpr const char *kProceso = "nombresPlegados";
inline constexpr const char *kProcesoAvisado = "nombresAvisados";
// A repair that renamed nothing: logged, never told as names given.
inline constexpr const char *kProcesoFalla = "nombresSinPlegar";

// Each line to the error log, without a window.
void registrar(const QStringList &informe);
// Why a repair renamed nothing, to the error log; nothing when empty.
void registrarFalla(const QString &falla);

// The report's lines the log holds after the last mark that they were told
// (within its last 16 MB); none when the log cannot be read.
QStringList sinAvisar();

// Once the account "Administrador" has signed in: what sinAvisar() gives, in
// one message over `ventana`, then the mark that it was told. Nothing for
// another account, or when there is nothing to tell.
void avisar(QWidget *ventana);

// The message's text; `registro` names the log.
QString textoAviso(const QString &registro);

} // namespace InformeNombres
} // namespace core
