/*
 * Builds the query for one patient's documents, runs it and keeps the result in the session as
 * six-column text rows. The load chooses the statement from the session's preference and user
 * name, turns each record into a row, then sorts the rows again in memory because the stored time
 * is text. One time parser serves both the displayed text and the sort key, so what is shown and
 * how it is ordered agree. Filtering works on a list already loaded and returns row indexes
 * without changing it.
 */
#include "mainwindow/ListaDocumentosConsulta.h"

#include "core/ErrorRegistro.h"
#include "core/InicioSesion.h"
#include "core/Regional.h"
#include "data/Bd.h"
#include "data/Sesion.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace mainwindow
{

QString ConsultaDocumentos::sql(bool exclusividad, bool administrador)
{
    // Both inner joins drop an entry that has no content row in DocumentosC or whose structure is
    // not in EstructuraDocumentos.
    QString s = "SELECT Documentos.NoDocumento, Documentos.Clasificacion, Documentos.Fecha, "
                "Documentos.Hora, Documentos.RegistroUsuario, DocumentosC.Documento, "
                "EstructuraDocumentos.Titulo"
                " FROM Documentos"
                " INNER JOIN DocumentosC ON Documentos.NoDocumento = DocumentosC.NoDocumento"
                " AND Documentos.NoHistoria = DocumentosC.NoHistoria"
                " INNER JOIN EstructuraDocumentos"
                " ON EstructuraDocumentos.Documento = DocumentosC.Documento";
    if (exclusividad) {
        s += " WHERE Documentos.NoHistoria = ? AND Documentos.RegistroUsuario = ?";
    } else {
        // Any flag other than 0 keeps the author's documents to himself. An
        // author whose account is gone can no longer say whether his were
        // confidential: only the administrator sees them.
        s += " LEFT JOIN Usuarios ON Usuarios.Nombre = Documentos.RegistroUsuario"
             " WHERE Documentos.NoHistoria = ?";
        // The left join keeps documents whose author has no account, with NULL in the Usuarios
        // columns. This condition drops them for ordinary users; for the administrator they pass,
        // because the COALESCE below reads the missing flag as 0.
        if (!administrador)
            s += " AND Usuarios.Nombre IS NOT NULL";
        s += " AND (COALESCE(Usuarios.KXpreferenciaDCConfidencialidad, 0) = 0"
             " OR Documentos.RegistroUsuario = ?)";
    }
    s += " ORDER BY Documentos.Fecha DESC, Documentos.Hora DESC, Documentos.NoDocumento DESC";
    return s;
}

QVariantList ConsultaDocumentos::valores(const QString &noHistoria, const QString &usuario)
{
    // The order must follow the placeholders: the history number first, then the account compared
    // with RegistroUsuario, in either form of the statement.
    return {noHistoria, usuario};
}

QTime ConsultaDocumentos::leerHora(const QVariant &hora)
{
    if (hora.isNull())
        return QTime();
    if (hora.metaType().id() == QMetaType::QTime)
        return hora.toTime();
    if (hora.metaType().id() == QMetaType::QDateTime)
        return hora.toDateTime().time();
    // A leading date and a fraction of a second are accepted but not captured, and the seconds are
    // optional. The time must fill the whole text, so trailing words make it unreadable.
    static const QRegularExpression patron(
        "^\\s*(?:\\d{4}-\\d{2}-\\d{2}[T ])?(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:\\.\\d+)?"
        "\\s*(?:([aApP])\\.?\\s*[mM]\\.?)?\\s*$");
    const QRegularExpressionMatch m = patron.match(hora.toString());
    if (!m.hasMatch())
        return QTime();
    int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    const int seg = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4).toLower();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return QTime();
        // The remainder handles twelve o'clock: 12 AM gives 0, 12 PM gives 12 and 9 PM gives 21.
        h = h % 12 + (ampm == "p" ? 12 : 0);
    }
    return QTime(h, min, seg); // invalid when out of range
}

QString ConsultaDocumentos::textoDocumento(const QVariant &clasificacion, const QString &titulo,
                                           const QDate &fecha, const QVariant &hora,
                                           const QString &autor)
{
    const QString c = clasificacion.isNull() ? QString() : clasificacion.toString();
    // A classification of nothing but spaces counts as missing, and the title takes its place.
    const QString primera = c.trimmed().isEmpty() ? titulo : c;
    const QString cuando =
        QString("%1 - %2")
            .arg(core::Format(fecha, "dd/MMM/yyyy"),
                 core::Format(leerHora(hora), QString::fromLatin1(core::Regional::horaMedia)))
            .toUpper();
    return QStringList{primera, QString(), cuando, autor}.join("\r\n");
}

QStringList ConsultaDocumentos::fila(const QSqlRecord &r)
{
    const QDate fecha = core::Regional::leerFechaGuardada(r.value("Fecha"));
    const QString autor = r.value("RegistroUsuario").toString();
    const QString titulo = r.value("Titulo").toString();
    QStringList f;
    f << textoDocumento(r.value("Clasificacion"), titulo, fecha, r.value("Hora"), autor)
      << r.value("NoDocumento").toString() << r.value("Documento").toString() << titulo
      << core::Regional::textoFecha(fecha) << autor;
    return f;
}

bool ConsultaDocumentos::proBD_GETdocumentos(const QString &noHistoria, QWidget *ventana)
{
    data::Sesion &s = data::sesion();
    // Without the right the call succeeds and leaves the list as it was, so emptying it is up to
    // the caller.
    if (!s.ZUVGLvPermisoDocumentosClinicosAcceso)
        return true;
    const bool exclusividad = s.ZUVGLvPrefDCExclusividad;
    const bool administrador =
        s.ZUVGLvUsuarioNombre == QLatin1String(core::InicioSesion::kAdministrador);
    const data::ResultadoBd r =
        data::Bd::consultar(s.ZUVGLvConexionDatos, sql(exclusividad, administrador),
                            valores(noHistoria, s.ZUVGLvUsuarioNombre));
    // Cleared before the result is checked, so the failure path also ends with an empty list.
    s.ZUVGLvDocumentosLista.clear();
    if (!r.ok) {
        core::proErrorRegistrar(r.error, "APLmAPP_proAPP", "proBD_GETdocumentos", ventana, true);
        return false;
    }

    // Hora is stored as text: order equal dates by the time it names, not by
    // its spelling ("9:30" would sort after "10:15").
    struct Leida {
        QStringList fila;
        qint64 dia;
        int segundo;
    };
    QVector<Leida> leidas;
    leidas.reserve(r.filas.size());
    for (const QSqlRecord &registro : r.filas) {
        const QDate fecha = core::Regional::leerFechaGuardada(registro.value("Fecha"));
        const QTime hora = leerHora(registro.value("Hora"));
        // Unreadable values get keys below every real one, so they go last in the descending
        // order. A missing time is -1, which still sorts after midnight, 0.
        leidas.append({fila(registro),
                       fecha.isValid() ? fecha.toJulianDay() : std::numeric_limits<qint64>::min(),
                       hora.isValid() ? hora.msecsSinceStartOfDay() / 1000 : -1});
    }
    // Stable, so rows with the same day and second stay in the order the query returned them.
    std::stable_sort(leidas.begin(), leidas.end(), [](const Leida &a, const Leida &b) {
        return a.dia != b.dia ? a.dia > b.dia : a.segundo > b.segundo;
    });
    for (const Leida &l : leidas)
        s.ZUVGLvDocumentosLista.append(l.fila);
    return true;
}

QVector<int> ConsultaDocumentos::filtrar(const QVector<QStringList> &lista, const QString &filtro)
{
    QVector<int> filas;
    // Trimming only decides whether there is a filter at all; the search uses the text as typed,
    // so outer spaces must match too.
    const bool todas = filtro.trimmed().isEmpty();
    for (int i = 0; i < lista.size(); ++i) {
        if (todas || lista.at(i).value(ColTexto).contains(filtro, Qt::CaseInsensitive))
            filas << i;
    }
    return filas;
}

} // namespace mainwindow
