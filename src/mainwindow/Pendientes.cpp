#include "mainwindow/Pendientes.h"

#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>

namespace mainwindow
{

namespace
{
const char *const kExtension = ".zuvkxdr";
}

bool Pendientes::leerCabecera(const QString &archivo, CabeceraRecuperacion &cabecera)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Only the header: the rest of a recovery file may be long.
    QStringList lineas;
    while (lineas.size() < 5 && !f.atEnd()) {
        QByteArray linea = f.readLine();
        while (linea.endsWith('\n') || linea.endsWith('\r'))
            linea.chop(1);
        lineas << data::Texto::decodificar(linea);
    }
    if (lineas.size() < 5)
        return false;
    if (lineas[0].startsWith(QChar(0xFEFF)))
        lineas[0].remove(0, 1);
    cabecera = {lineas[0], lineas[1], lineas[2], lineas[3], lineas[4]};
    return true;
}

QStringList Pendientes::buscar(const QString &carpeta, const QString &usuario)
{
    QStringList encontrados;
    if (carpeta.isEmpty())
        return encontrados;
    const QFileInfoList archivos =
        QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : archivos) {
        if (!info.fileName().endsWith(kExtension, Qt::CaseInsensitive))
            continue;
        CabeceraRecuperacion c;
        if (leerCabecera(info.filePath(), c) && c.autor == usuario)
            encontrados << c.noHistoria;
    }
    return encontrados;
}

QString Pendientes::carpeta()
{
    const QString s = data::sesion().ZUVGLvCarpetaRecuperacion;
    return s.isEmpty() ? data::Carpetas::recuperacion() : s;
}

void Pendientes::proAPP_proRecuperacionCARGAR()
{
    data::Sesion &s = data::sesion();
    s.ZUVGLvPendientesPacientes = buscar(carpeta(), s.ZUVGLvUsuarioNombre);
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
