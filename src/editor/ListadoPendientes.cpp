#include "editor/ListadoPendientes.h"

#include "core/Regional.h"
#include "data/ArchivosRecuperacion.h"

#include <QDateTime>
#include <QFileInfo>

namespace editor
{

ListadoPendientes listarPendientes(const QString &carpeta, bool automaticos, const QString &usuario,
                                   const QString &filtro)
{
    namespace R = data::Recuperacion;
    ListadoPendientes l;
    const QString extension = QString::fromLatin1(automaticos ? R::kAutomatico : R::kPendiente);
    for (const QFileInfo &info : R::archivos(carpeta, extension)) {
        data::CabeceraRecuperacion c;
        QString error;
        if (!R::leerCabecera(info.filePath(), c, &error)) {
            l.ilegibles << info.fileName() + ": " + error;
            continue;
        }
        if (c.autor != usuario || (!filtro.isEmpty() && c.noHistoria != filtro))
            continue;
        l.filas.append({c.titulo, c.noHistoria, c.paciente, core::Format(info.lastModified()),
                        c.estructura, info.fileName()});
    }
    return l;
}

} // namespace editor
