#include "core/ErrorRegistro.h"

#include "core/ZUVwSysME.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/Plataforma.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core
{

namespace
{
// A field keeps its text readable and can be read back exactly: "|" shows as
// the broken bar "¦" (so "a || b" reads "a ¦¦ b"), and the backslash marks
// what would otherwise be ambiguous: "\\" a backslash, "\¦" a broken bar
// that was one, "\r" and "\n" the line breaks.
QString limpiarCampo(const QString &campo)
{
    QString r;
    r.reserve(campo.size());
    for (const QChar c : campo) {
        switch (c.unicode()) {
        case '\\':
            r += QStringLiteral("\\\\");
            break;
        case u'\u00A6':
            r += QStringLiteral("\\\u00A6");
            break;
        case '|':
            r += QChar(0x00A6);
            break;
        case '\r':
            r += QStringLiteral("\\r");
            break;
        case '\n':
            r += QStringLiteral("\\n");
            break;
        default:
            r += c;
        }
    }
    return r;
}

// One append of one whole line; the file is created 0600. Only a regular
// file takes it: a pipe is opened without waiting for a reader and refused, a
// link is not followed (its target stays as it was), a folder refuses the
// open. A line that does not fit is taken back, so the log never ends in half
// a line. The reason goes to standard error: the log is where failures would
// be told.
void anexar(const QString &ruta, const QByteArray &linea)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    const int fd =
        ::open(nombre.constData(),
               O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    int numero = fd < 0 ? errno : 0;
    const char *motivo = nullptr;
    if (fd >= 0) {
        struct stat antes {
        };
        if (::fstat(fd, &antes) != 0) {
            numero = errno;
        } else if (!S_ISREG(antes.st_mode)) {
            motivo = "no es un archivo común";
        } else {
            const ssize_t escrito = ::write(fd, linea.constData(), size_t(linea.size()));
            if (escrito != ssize_t(linea.size())) {
                numero = escrito < 0 ? errno : ENOSPC;
                if (escrito > 0 && ::ftruncate(fd, antes.st_size) != 0)
                    numero = errno;
            }
        }
        ::close(fd);
    }
    if (numero == ELOOP)
        motivo = "es un enlace, y el registro no se escribe a través de un enlace";
    else if (numero == ENXIO)
        motivo = "no es un archivo común";
    if (motivo || numero != 0)
        std::fprintf(stderr, "No se pudo escribir el registro de errores %s: %s\n",
                     nombre.constData(), motivo ? motivo : std::strerror(numero));
}
} // namespace

QString lineaRegistro(const QDateTime &momento, const QVariant &numero, const QString &descripcion,
                      const QString &origen, const QString &ventana, const QString &proceso,
                      const QString &usuario, const QString &detalle)
{
    const QStringList campos = {momento.date().toString("dd/MM/yyyy"),
                                momento.time().toString("hh:mm:ss"),
                                "Clinara",
                                ventana,
                                proceso,
                                usuario,
                                detalle,
                                numero.toString(),
                                origen,
                                descripcion};
    QStringList limpios;
    for (const QString &c : campos)
        limpios << limpiarCampo(c);
    return limpios.join('|');
}

QString rutaRegistro()
{
    return data::Carpetas::programa() + QStringLiteral("SE.log");
}

QStringList camposRegistro(const QString &linea)
{
    QStringList campos;
    for (const QString &campo : linea.split('|')) {
        QString r;
        r.reserve(campo.size());
        for (int i = 0; i < campo.size(); ++i) {
            const QChar c = campo.at(i);
            if (c == QChar(0x00A6))
                r += '|';
            else if (c != '\\' || ++i == campo.size())
                r += c;
            else
                r += campo.at(i) == 'r'   ? QChar('\r')
                     : campo.at(i) == 'n' ? QChar('\n')
                                          : campo.at(i);
        }
        campos << r;
    }
    return campos;
}

void proErrorRegistrar(const QVariant &numero, const QString &descripcion, const QString &origen,
                       const QString &ventana, const QString &proceso, const QString &usuario,
                       const QString &detalle, QWidget *formulario, bool mostrar)
{
    try {
        const QString linea = lineaRegistro(ui::plataforma().ahora(), numero, descripcion, origen,
                                            ventana, proceso, usuario, detalle);
        anexar(rutaRegistro(), data::Texto::a1252(linea + "\r\n"));
    } catch (...) {
    }
    if (!mostrar)
        return;
    try {
        ZUVwSysME::mostrarReporte(descripcion, origen, ventana, proceso, detalle, formulario);
    } catch (...) {
    }
}

void proErrorRegistrar(const data::ErrorBd &error, const QString &ventana, const QString &proceso,
                       QWidget *formulario, bool mostrar)
{
    proErrorRegistrar(error.numero, error.descripcion, error.fuente, ventana, proceso,
                      data::sesion().ZUVGLvUsuarioNombre, error.detalle, formulario, mostrar);
}

} // namespace core
