#include "data/Bd.h"

#include "data/Errores.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

namespace data
{

namespace
{

QAtomicInteger<quint64> g_contador = 0;

// A new SQLite store starts as an empty file only its owner may read; SQLite
// gives its -wal and -shm files the same mode.
bool crearPrivado(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}

void plegarSqlite(sqlite3_context *contexto, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(contexto);
        return;
    }
    const auto *texto = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray plegado = Bd::plegarTexto(QString::fromUtf8(texto)).toUtf8();
    sqlite3_result_text(contexto, plegado.constData(), plegado.size(), SQLITE_TRANSIENT);
}

ErrorBd errorDe(const QSqlError &e, const QString &detalle)
{
    ErrorBd r;
    bool ok = false;
    r.numero = e.nativeErrorCode().toInt(&ok);
    if (!ok || r.numero == 0)
        r.numero = Errores::kNoEspecificado;
    r.descripcion = e.text().trimmed();
    if (r.descripcion.isEmpty())
        r.descripcion = "Error desconocido de la base de datos";
    r.fuente = e.driverText().isEmpty() ? QString("Qt SQL") : e.driverText();
    r.detalle = detalle;
    return r;
}

} // namespace

Conexion::Conexion(const QString &cadena)
{
    QString mensaje;
    if (!Conexiones::resolver(cadena, m_fuente, &mensaje)) {
        m_error.numero = Errores::kNoEspecificado;
        m_error.descripcion = mensaje;
        m_error.fuente = "Conexiones";
        return;
    }
    abrir(false);
}

Conexion::Conexion(const FuenteDatos &fuente, bool crearArchivo) : m_fuente(fuente)
{
    abrir(crearArchivo);
}

void Conexion::abrir(bool crearArchivo)
{
    if (!QSqlDatabase::isDriverAvailable(m_fuente.driver)) {
        m_error.numero = Errores::kNoEspecificado;
        m_error.descripcion =
            QString("El controlador de datos \"%1\" no está disponible.").arg(m_fuente.driver);
        m_error.fuente = "Conexiones";
        return;
    }
    m_nombre = QString("clinara-%1").arg(++g_contador);
    QSqlDatabase db = QSqlDatabase::addDatabase(m_fuente.driver, m_nombre);
    if (esSqlite()) {
        // A missing file must not be created by a read: only the installer creates stores.
        if (!crearArchivo && !QFileInfo::exists(m_fuente.archivo)) {
            m_error.numero = Errores::kNoEspecificado;
            m_error.descripcion =
                QString("No se encontró el archivo de datos \"%1\".").arg(m_fuente.archivo);
            m_error.fuente = "QSQLITE";
            return;
        }
        if (crearArchivo && !QFileInfo::exists(m_fuente.archivo) &&
            !crearPrivado(m_fuente.archivo)) {
            m_error.numero = Errores::kNoEspecificado;
            m_error.descripcion =
                QString("No se pudo crear el archivo de datos \"%1\".").arg(m_fuente.archivo);
            m_error.fuente = "QSQLITE";
            return;
        }
        QString opciones = "QSQLITE_BUSY_TIMEOUT=5000";
        if (m_fuente.inmutable) {
            // A backup copy never changes under us: read as it is, with no
            // lock, journal, -wal or -shm file, even in a read-only folder.
            QUrl uri = QUrl::fromLocalFile(m_fuente.archivo);
            uri.setQuery("mode=ro&immutable=1");
            db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
            opciones += ";QSQLITE_OPEN_URI";
        } else {
            db.setDatabaseName(m_fuente.archivo);
        }
        if (m_fuente.soloLectura)
            opciones += ";QSQLITE_OPEN_READONLY";
        db.setConnectOptions(opciones);
    } else {
        db.setHostName(m_fuente.servidor);
        if (m_fuente.puerto > 0)
            db.setPort(m_fuente.puerto);
        db.setDatabaseName(m_fuente.baseDatos);
        db.setUserName(m_fuente.usuario);
        db.setPassword(m_fuente.clave);
        if (m_fuente.driver == "QPSQL")
            db.setConnectOptions("connect_timeout=5");
    }
    if (!db.open()) {
        m_error = errorDe(db.lastError(), QString());
        return;
    }
    m_abierta = true;
    QSqlQuery q(db);
    if (esSqlite()) {
        sqlite3_create_function(manejadorSqlite(), "zuv_plegar", 1,
                                SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &plegarSqlite, nullptr,
                                nullptr);
        q.exec("PRAGMA foreign_keys=ON");
        if (m_fuente.soloLectura)
            q.exec("PRAGMA query_only=1");
        else
            q.exec("PRAGMA journal_mode=WAL");
    } else if (m_fuente.soloLectura && m_fuente.driver == "QPSQL") {
        q.exec("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    }
}

Conexion::~Conexion()
{
    if (m_nombre.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_nombre, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_nombre);
}

QSqlDatabase Conexion::db() const
{
    return QSqlDatabase::database(m_nombre, false);
}

sqlite3 *Conexion::manejadorSqlite() const
{
    return *static_cast<sqlite3 *const *>(db().driver()->handle().constData());
}

QVariant Conexion::ligable(const QVariant &valor) const
{
    // Access and SQLite take a boolean as the number 1 or 0, and the shared
    // tables keep some flags as numbers. PostgreSQL refuses TRUE for a number
    // column, but reads the untyped literal '1' as either a number or a boolean.
    if (!esSqlite() && valor.typeId() == QMetaType::Bool && !valor.isNull())
        return QString(valor.toBool() ? "1" : "0");
    return valor;
}

ResultadoBd Conexion::correr(const QString &sql, const QVariantList &valores, bool traerFilas)
{
    ResultadoBd r;
    if (!m_abierta) {
        r.error = m_error;
        r.error.detalle = sql;
        return r;
    }
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // A statement without values runs as it is: PostgreSQL cannot prepare DDL.
    if (valores.isEmpty()) {
        if (!q.exec(sql)) {
            r.error = errorDe(q.lastError(), sql);
            return r;
        }
    } else {
        if (!q.prepare(sql)) {
            r.error = errorDe(q.lastError(), sql);
            return r;
        }
        for (const QVariant &v : valores)
            q.addBindValue(ligable(v));
        if (!q.exec()) {
            r.error = errorDe(q.lastError(), sql);
            return r;
        }
    }
    if (traerFilas) {
        while (q.next())
            r.filas.append(q.record());
    }
    r.filasAfectadas = q.numRowsAffected();
    // PostgreSQL answers lastInsertId() with lastval(), which fails and aborts
    // the open transaction when nothing used a sequence; there INSERT ...
    // RETURNING gives the new key instead.
    if (esSqlite())
        r.ultimoId = q.lastInsertId();
    r.ok = true;
    return r;
}

ResultadoBd Conexion::consultar(const QString &sql, const QVariantList &valores)
{
    return correr(sql, valores, true);
}

ResultadoBd Conexion::ejecutar(const QString &sql, const QVariantList &valores)
{
    return correr(sql, valores, false);
}

ResultadoBd Conexion::ejecutarUno(const QString &sql, const QVariantList &valores)
{
    ResultadoBd r = correr(sql, valores, false);
    if (r.ok && r.filasAfectadas == 0) {
        r.ok = false;
        r.error.numero = Errores::kSinRegistroActual;
        r.error.descripcion = "No se encontró el registro: puede que otro usuario lo haya "
                              "modificado o eliminado.";
        r.error.fuente = "Clinara";
        r.error.detalle = sql;
    }
    return r;
}

bool Conexion::orden(const QString &sql)
{
    QSqlQuery q(db());
    if (q.exec(sql))
        return true;
    m_error = errorDe(q.lastError(), sql);
    return false;
}

bool Conexion::iniciarTransaccion()
{
    if (!m_abierta)
        return false;
    // A deferred SQLite transaction that reads before it writes fails at once
    // with "database is locked" when another connection wrote meanwhile; taking
    // the write lock at BEGIN makes a second writer wait the busy timeout.
    if (esSqlite())
        return orden(m_fuente.soloLectura ? "BEGIN" : "BEGIN IMMEDIATE");
    if (db().transaction())
        return true;
    m_error = errorDe(db().lastError(), "BEGIN");
    return false;
}

bool Conexion::confirmar()
{
    if (!m_abierta)
        return false;
    if (esSqlite())
        return orden("COMMIT");
    if (db().commit())
        return true;
    m_error = errorDe(db().lastError(), "COMMIT");
    return false;
}

void Conexion::deshacer()
{
    if (!m_abierta)
        return;
    if (esSqlite()) {
        // Nothing to undo when no transaction is open: some failures end it themselves.
        if (!sqlite3_get_autocommit(manejadorSqlite()))
            orden("ROLLBACK");
        return;
    }
    db().rollback();
}

QString Conexion::identificador(const QString &nombre) const
{
    if (!Bd::identificadorValido(nombre))
        return QString();
    if (!m_abierta)
        return '"' + nombre + '"';
    return db().driver()->escapeIdentifier(nombre, QSqlDriver::TableName);
}

QString Conexion::plegar(const QString &expresion) const
{
    if (m_fuente.driver == "QPSQL")
        return QString("lower(unaccent(%1))").arg(expresion);
    return QString("zuv_plegar(%1)").arg(expresion);
}

namespace Bd
{

ResultadoBd consultar(const QString &cadena, const QString &sql, const QVariantList &valores)
{
    Conexion c(cadena);
    return c.consultar(sql, valores);
}

ResultadoBd ejecutar(const QString &cadena, const QString &sql, const QVariantList &valores)
{
    Conexion c(cadena);
    return c.ejecutar(sql, valores);
}

ResultadoBd ejecutarUno(const QString &cadena, const QString &sql, const QVariantList &valores)
{
    Conexion c(cadena);
    return c.ejecutarUno(sql, valores);
}

bool transaccion(const QString &cadena, const std::function<bool(Conexion &)> &trabajo,
                 ErrorBd *error)
{
    Conexion c(cadena);
    if (!c.abierta()) {
        if (error)
            *error = c.error();
        return false;
    }
    if (!c.iniciarTransaccion()) {
        if (error)
            *error = c.error();
        return false;
    }
    if (!trabajo(c)) {
        c.deshacer();
        return false;
    }
    if (!c.confirmar()) {
        if (error)
            *error = c.error();
        c.deshacer();
        return false;
    }
    return true;
}

bool probar(const QString &cadena, ErrorBd *error)
{
    Conexion c(cadena);
    if (!c.abierta() && error)
        *error = c.error();
    return c.abierta();
}

QString plegarTexto(const QString &texto)
{
    const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(descompuesto.size());
    for (QChar c : descompuesto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        r.append(c.toLower());
    }
    return r;
}

QString escaparLike(const QString &texto)
{
    QString r;
    for (QChar c : texto) {
        if (c == '\\' || c == '%' || c == '_')
            r.append('\\');
        r.append(c);
    }
    return r;
}

bool identificadorValido(const QString &nombre)
{
    static const QRegularExpression regla("^[A-Za-zÑñÁÉÍÓÚáéíóú][A-Za-z0-9_ÑñÁÉÍÓÚáéíóú]{0,63}$");
    return regla.match(nombre).hasMatch();
}

bool prepararConsultaUsuario(const QString &sqlOriginal, const QString &valorBuscar,
                             bool comillaInvertida, QString &sentencia, QVariantList &valores,
                             QString *error)
{
    auto falla = [&](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    QString sql = sqlOriginal.trimmed();
    if (comillaInvertida)
        sql.replace('`', '\'');
    while (sql.endsWith(';'))
        sql.chop(1);
    const QString inicio = sql.section(QRegularExpression("\\s"), 0, 0).toUpper();
    if (inicio != "SELECT" && inicio != "WITH")
        return falla("La consulta debe comenzar con SELECT.");

    // Walk the text once: literals are copied through, except one holding the
    // marker, which becomes 'before' || ? || 'after'. A ';' outside a literal
    // means a second statement.
    static const QString marca = "<Valor a Buscar>";
    sentencia.clear();
    valores.clear();
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == '\'') {
            int j = i + 1;
            QString contenido;
            bool cerrado = false;
            while (j < sql.size()) {
                if (sql.at(j) == '\'') {
                    if (j + 1 < sql.size() && sql.at(j + 1) == '\'') {
                        contenido += '\'';
                        j += 2;
                        continue;
                    }
                    cerrado = true;
                    break;
                }
                contenido += sql.at(j);
                ++j;
            }
            if (!cerrado)
                return falla("La consulta tiene una comilla sin cerrar.");
            if (contenido.contains(marca)) {
                const QStringList partes = contenido.split(marca);
                QStringList piezas;
                for (int k = 0; k < partes.size(); ++k) {
                    if (!partes.at(k).isEmpty())
                        piezas << "'" + QString(partes.at(k)).replace("'", "''") + "'";
                    if (k + 1 < partes.size()) {
                        piezas << "?";
                        valores << valorBuscar;
                    }
                }
                sentencia += '(' + piezas.join(" || ") + ')';
            } else {
                sentencia += sql.mid(i, j - i + 1);
            }
            i = j + 1;
            continue;
        }
        if (c == ';')
            return falla("La consulta debe ser una sola instrucción.");
        if (sql.mid(i, marca.size()) == marca) {
            sentencia += '?';
            valores << valorBuscar;
            i += marca.size();
            continue;
        }
        sentencia += c;
        ++i;
    }
    return true;
}

ResultadoBd consultarSoloLectura(const QString &cadena, const QString &sql,
                                 const QString &valorBuscar, bool comillaInvertida)
{
    ResultadoBd r;
    QString sentencia, mensaje;
    QVariantList valores;
    if (!prepararConsultaUsuario(sql, valorBuscar, comillaInvertida, sentencia, valores,
                                 &mensaje)) {
        r.error.numero = Errores::kSentenciaNoValida;
        r.error.descripcion = mensaje;
        r.error.fuente = "Clinara";
        r.error.detalle = sql;
        return r;
    }
    // Read-only whatever the entry says: the statement came from a user.
    Conexion c(cadena);
    if (!c.abierta()) {
        r.error = c.error();
        return r;
    }
    if (c.esSqlite()) {
        c.ejecutar("PRAGMA query_only=1");
        return c.consultar(sentencia, valores);
    }
    if (!c.iniciarTransaccion()) {
        r.error = c.error();
        return r;
    }
    c.ejecutar("SET TRANSACTION READ ONLY");
    r = c.consultar(sentencia, valores);
    c.deshacer();
    return r;
}

} // namespace Bd

namespace Sql
{

QString limite(int n)
{
    return QString(" LIMIT %1").arg(n);
}

QString condicionPalabras(const Conexion &c, const QString &columna, const QString &texto,
                          QVariantList &valores)
{
    const QStringList palabras = texto.simplified().split(' ', Qt::SkipEmptyParts);
    QStringList partes;
    for (const QString &p : palabras) {
        partes << QString("%1 LIKE ? ESCAPE '\\'").arg(c.plegar(columna));
        valores << '%' + Bd::escaparLike(Bd::plegarTexto(p)) + '%';
    }
    return partes.isEmpty() ? QString("1=1") : partes.join(" AND ");
}

} // namespace Sql
} // namespace data
