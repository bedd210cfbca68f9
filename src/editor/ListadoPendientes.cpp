#include "editor/ListadoPendientes.h"

#include "core/Regional.h"
#include "data/ArchivosRecuperacion.h"

#include <QDateTime>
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
        FilaPendiente f;
        f.archivo = info.fileName();
        f.modificado = info.lastModified();
        f.guardado = core::Format(f.modificado);
        data::CabeceraRecuperacion c;
        if (!R::leerCabecera(info.filePath(), c, &f.ilegible)) {
            l.ilegibles << f.archivo + ": " + f.ilegible;
            // Its account and patient are unknown: no patient's listing has it.
            if (!filtro.isEmpty())
                return false;
            f.titulo = kDocumentoIlegible;
            f.paciente = f.archivo;
        } else if (c.autor != usuario || (!filtro.isEmpty() && c.noHistoria != filtro)) {
            return false;
        } else {
            f.titulo = c.titulo;
            f.noHistoria = c.noHistoria;
            f.paciente = c.paciente;
            f.estructura = c.estructura;
        }
        l.filas.append(f);
        return true;
    };
    // The automatic copies by base, listed once: each pending copy brings
    // its own along.
    QHash<QString, QFileInfoList> automaticas;
    if (!automaticos)
        for (const QFileInfo &info : R::archivos(carpeta, R::Clase::Automatica))
            automaticas[R::clasificar(info.fileName()).base] << info;
    const R::Clase clase = automaticos ? R::Clase::Automatica : R::Clase::Pendiente;
    for (const QFileInfo &info : R::archivos(carpeta, clase)) {
        if (!agregar(info) || automaticos)
            continue;
        for (const QFileInfo &otra : automaticas.value(R::clasificar(info.fileName()).base))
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
