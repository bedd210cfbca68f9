/*
 * Brings the session's list of pending recovery files up to date and words a patient's share of it
 * for the side bar.
 */
#include "mainwindow/Pendientes.h"

#include "data/ArchivosRecuperacion.h"
#include "data/Sesion.h"

#include <QDateTime>

namespace mainwindow
{

void Pendientes::proAPP_proRecuperacionCARGAR()
{
    namespace R = data::Recuperacion;
    const data::Sesion &s = data::sesion();
    // Repeated copies go before the reload, so that one copy held in two files is not counted
    // twice.
    R::quitarCopiasRepetidas(R::carpeta(), s.ZUVGLvUsuarioNombre);
    R::recargarPendientes();
    // The negative offset sets the cutoff in the past, kEdadImagenHuerfana seconds before now.
    R::barrerImagenesHuerfanas(R::carpeta(),
                               QDateTime::currentDateTime().addSecs(-R::kEdadImagenHuerfana));
    R::barrerTemporales(R::carpeta());
    R::barrerBloqueos(R::carpeta());
}

int Pendientes::proAPP_proRecuperacionCONTAR(const QString &noHistoria)
{
    if (noHistoria.isEmpty())
        return 0;
    return int(data::sesion().ZUVGLvPendientesPacientes.count(noHistoria));
}

QString Pendientes::texto(int cantidad)
{
    if (cantidad <= 0)
        return "Ninguno";
    if (cantidad == 1)
        return "Se encontró un documento";
    return QString("Se encontró %1 documentos").arg(cantidad);
}

} // namespace mainwindow
