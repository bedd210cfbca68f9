#include "editor/ListadoPendientes.h"

#include "core/Regional.h"
#include "data/ArchivosRecuperacion.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace editor
{

ListadoPendientes listarPendientes(const QString &carpeta, bool automaticos, const QString &usuario,
                                   const QString &filtro)
{
    namespace R = data::Recuperacion;
    ListadoPendientes l;
    const auto agregar = [&](const QFileInfo &info, const QFileInfo &otra) {
        data::CabeceraRecuperacion c;
        QString error;
        if (!R::leerCabecera(info.filePath(), c, &error)) {
            l.ilegibles << info.fileName() + ": " + error;
            return false;
        }
        if (c.autor != usuario || (!filtro.isEmpty() && c.noHistoria != filtro))
            return false;
        const bool masReciente = otra.isFile() && info.lastModified() > otra.lastModified();
        l.filas.append({c.titulo, c.noHistoria, c.paciente, core::Format(info.lastModified()),
                        c.estructura, info.fileName(), masReciente});
        return true;
    };
    const QString extension = QString::fromLatin1(automaticos ? R::kAutomatico : R::kPendiente);
    const QString otraExtension = QString::fromLatin1(automaticos ? R::kPendiente : R::kAutomatico);
    for (const QFileInfo &info : R::archivos(carpeta, extension)) {
        const QString base = info.fileName().left(info.fileName().size() - extension.size());
        const QFileInfo otra(QDir(carpeta).filePath(base + otraExtension));
        if (agregar(info, otra) && !automaticos && otra.isFile())
            agregar(otra, info);
    }
    return l;
}

} // namespace editor
