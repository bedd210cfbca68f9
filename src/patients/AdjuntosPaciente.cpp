#include "patients/AdjuntosPaciente.h"

#include "core/Regional.h"
#include "patients/RegistroPaciente.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QSqlRecord>

namespace patients::adjuntos
{

bool nombreSimple(const QString &nombre)
{
    return !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) &&
           !nombre.contains(QLatin1Char('\\')) && nombre != QLatin1String("..") &&
           nombre != QLatin1String(".");
}

QDateTime momentoGuardado(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return QDateTime();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    QString t = valor.toString().trimmed();
    t.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime m = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!m.isValid())
        m = QDateTime::fromString(t, Qt::ISODate);
    return m;
}

std::optional<FilaAdjunto> leer(const QSqlRecord &fila, const QString &carpeta)
{
    FilaAdjunto a;
    a.nombre = textoLeido(fila.value(QStringLiteral("Nombre")));
    a.archivo = textoLeido(fila.value(QStringLiteral("Archivo")));
    a.ruta = carpeta + a.archivo;
    const QFileInfo info(a.ruta);
    if (carpeta.isEmpty() || !nombreSimple(a.archivo) || !info.isFile())
        return std::nullopt;
    a.tipo = QMimeDatabase().mimeTypeForFile(info).comment();
    a.usuario = textoLeido(fila.value(QStringLiteral("RegistroUsuario")));
    QDateTime guardado = momentoGuardado(fila.value(QStringLiteral("RegistroFecha")));
    if (!guardado.isValid())
        guardado = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    a.guardado = core::Format(guardado, "dd/mm/yy - hh:mm");
    return a;
}

QString textoFaltante(const QString &nombre, const QString &ruta)
{
    return "No se encontró el documento adjunto '" + nombre + "'\r\n\r\nUbicación: " + ruta;
}

} // namespace patients::adjuntos
