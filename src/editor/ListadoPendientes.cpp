#include "editor/ListadoPendientes.h"

#include "core/Regional.h"
#include "data/ArchivosRecuperacion.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace editor
{

ListadoPendientes listarPendientes(const QString &carpeta, bool automaticos, const QString &usuario,
                                   const QString &filtro)
{
    namespace R = data::Recuperacion;
    ListadoPendientes l;
    const auto agregar = [&](const QFileInfo &info) {
        data::CabeceraRecuperacion c;
        QString error;
        if (!R::leerCabecera(info.filePath(), c, &error)) {
            l.ilegibles << info.fileName() + ": " + error;
            return false;
        }
        if (c.autor != usuario || (!filtro.isEmpty() && c.noHistoria != filtro))
            return false;
        l.filas.append({c.titulo, c.noHistoria, c.paciente, core::Format(info.lastModified()),
                        c.estructura, info.fileName(), false, info.lastModified()});
        return true;
    };
    const QString extension = QString::fromLatin1(automaticos ? R::kAutomatico : R::kPendiente);
    const QString otraExtension = QString::fromLatin1(automaticos ? R::kPendiente : R::kAutomatico);
    for (const QFileInfo &info : R::archivos(carpeta, extension)) {
        const QString base = info.fileName().left(info.fileName().size() - extension.size());
        const QFileInfo otra(QDir(carpeta).filePath(base + otraExtension));
        if (agregar(info) && !automaticos && otra.isFile() && !otra.isSymLink())
            agregar(otra);
    }
    marcarMasRecientes(l.filas);
    return l;
}

void marcarMasRecientes(QVector<FilaPendiente> &filas)
{
    QHash<QString, QVector<int>> porEntrada;
    for (int i = 0; i < filas.size(); ++i) {
        const FilaPendiente &f = filas.at(i);
        filas[i].masReciente = false;
        porEntrada[QStringList{f.estructura, f.titulo, f.noHistoria, f.paciente}.join('\n')] << i;
    }
    for (const QVector<int> &copias : std::as_const(porEntrada)) {
        if (copias.size() < 2)
            continue;
        int ultima = copias.first();
        bool unica = true;
        for (int i : copias.mid(1)) {
            if (filas.at(i).modificado > filas.at(ultima).modificado) {
                ultima = i;
                unica = true;
            } else if (filas.at(i).modificado == filas.at(ultima).modificado) {
                unica = false; // two written at once: neither is the newer
            }
        }
        filas[ultima].masReciente = unica;
    }
}

} // namespace editor
