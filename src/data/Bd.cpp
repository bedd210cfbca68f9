#include "data/Bd.h"

#include "data/ConsultaUsuario.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"
#include "data/FuncionesAcotadas.h"
#include "data/IndicePacientes.h"
#include "data/LecturaArchivo.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QUrl>

#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace data
{

namespace
{

QAtomicInteger<quint64> g_contador = 0;

// A new SQLite store starts as an empty file only its owner may read; SQLite
// gives its -wal and -shm files the same mode.
bool crearPrivado(const QString &archivo, QString *error)
{
    return escribirArchivo(archivo, QByteArray(), /*privado=*/true, error);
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

void piezasCortasSqlite(sqlite3_context *contexto, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(contexto);
        return;
    }
    const auto *texto = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray piezas = IndicePacientes::piezasCortas(QString::fromUtf8(texto));
    sqlite3_result_text(contexto, piezas.constData(), piezas.size(), SQLITE_TRANSIENT);
}

// This thread's open connections: one per store, kept between operations.
struct AbiertaHilo {
    QString nombre; // QSqlDatabase connection name
    QString clave;  // the store, as claveAbierta() names it
    bool enUso = false;
    quint64 usada = 0; // when it was last taken
};

// Stores this thread keeps open at most; a program uses two or three.
constexpr int kMaxAbiertasHilo = 8;

void cerrarConexionBd(const QString &nombre)
{
    {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}

struct AbiertasHilo {
    std::vector<AbiertaHilo> lista;
    quint64 usos = 0;
    pid_t proceso = ::getpid();

    ~AbiertasHilo() { cerrarTodas(); }
    void cerrarTodas()
    {
        for (const AbiertaHilo &a : lista)
            cerrarConexionBd(a.nombre);
        lista.clear();
    }
    // A forked child shares its parent's sockets and file locks: it forgets
    // them without touching them and opens its own.
    AbiertasHilo &revisadas()
    {
        if (proceso != ::getpid()) {
            lista.clear();
            proceso = ::getpid();
        }
        return *this;
    }
};

thread_local AbiertasHilo t_abiertas;

// Everything the driver is given: the same store under another account, or
// read-only, is another connection.
QString claveAbierta(const FuenteDatos &f)
{
    return QStringList{f.driver,    f.archivo, f.servidor, QString::number(f.puerto),
                       f.baseDatos, f.usuario, f.clave,    f.soloLectura ? "1" : "0"}
        .join(QChar(0));
}

PGconn *conexionPostgresql(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    // The driver names the handle by libpq's struct, "pg_conn*".
    const QVariant h = db.driver()->handle();
    if (!h.isValid() ||
        (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

// An idle server connection receives nothing unless the server is closing it
// (a restart, an administrator, a timeout): anything waiting to be read counts
// as a dropped connection.
bool postgresqlSigue(PGconn *pg)
{
    if (!pg || PQstatus(pg) != CONNECTION_OK)
        return false;
    pollfd espera{PQsocket(pg), POLLIN, 0};
    return ::poll(&espera, 1, 0) == 0;
}

// The store's own words for why: the first line of its message (a server
// quotes the statement on the next ones), without the level before it.
QString motivoDe(const QString &mensaje)
{
    QString r = mensaje.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const char *nivel : {"ERROR:", "FATAL:"})
        if (r.startsWith(QLatin1String(nivel)))
            r = r.mid(int(qstrlen(nivel))).trimmed();
    return r;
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
    r.motivoAlmacen = motivoDe(e.databaseText());
    return r;
}

} // namespace

QString ErrorBd::motivo() const
{
    const QString texto = motivoAlmacen.isEmpty() ? descripcion : motivoAlmacen;
    return texto.simplified();
}

Conexion::Conexion(const QString &cadena, Uso uso)
{
    QString mensaje;
    if (!Conexiones::resolver(cadena, m_fuente, &mensaje)) {
        m_error.numero = Errores::kNoEspecificado;
        m_error.descripcion = mensaje;
        m_error.fuente = "Conexiones";
        return;
    }
    // A backup copy is opened as immutable: SQLite would not notice it being
    // overwritten in place, so it is never kept open.
    m_compartida = uso == Uso::Compartida && !m_fuente.inmutable &&
                   (m_fuente.driver == "QSQLITE" || m_fuente.driver == "QPSQL");
    abrir(false);
}

Conexion::Conexion(const FuenteDatos &fuente, bool crearArchivo) : m_fuente(fuente)
{
    abrir(crearArchivo);
}

Conexion::Conexion(const FuenteDatos &fuente, Uso uso) : m_fuente(fuente)
{
    m_compartida = uso == Uso::Compartida && !m_fuente.inmutable &&
                   (m_fuente.driver == "QSQLITE" || m_fuente.driver == "QPSQL");
    abrir(false);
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
    if (m_compartida && tomarAbierta())
        return;
    m_nombre = QString("clinara-%1").arg(++g_contador);
    QSqlDatabase db = QSqlDatabase::addDatabase(m_fuente.driver, m_nombre);
    if (esSqlite()) {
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
    if (!conectar(crearArchivo)) {
        m_compartida = false;
        return;
    }
    if (m_compartida)
        guardarAbierta();
}

bool Conexion::conectar(bool crearArchivo)
{
    QSqlDatabase db = this->db();
    if (esSqlite()) {
        // A missing file must not be created by a read: only the installer creates stores.
        if (!crearArchivo && !QFileInfo::exists(m_fuente.archivo)) {
            m_error.numero = Errores::kNoEspecificado;
            m_error.descripcion =
                QString("No se encontró el archivo de datos \"%1\".").arg(m_fuente.archivo);
            m_error.fuente = "QSQLITE";
            return false;
        }
        QString porQue;
        if (crearArchivo && !QFileInfo::exists(m_fuente.archivo) &&
            !crearPrivado(m_fuente.archivo, &porQue)) {
            // The writer's words name the file and say why.
            m_error.numero = Errores::kNoEspecificado;
            m_error.descripcion = "No se pudo crear el archivo de datos. " + porQue;
            m_error.fuente = "QSQLITE";
            return false;
        }
        // SQLite opens the file itself, and would wait for good on a pipe: a
        // store (a backup copy the user picked included) is a regular file.
        const QString motivo = Lectura::comprobar(m_fuente.archivo, Lectura::Enlace::Seguir);
        if (!motivo.isEmpty()) {
            m_error.numero = Errores::kNoEspecificado;
            m_error.descripcion = motivo;
            m_error.fuente = "QSQLITE";
            return false;
        }
    }
    if (!db.open()) {
        m_error = errorAlmacen(db.lastError(), QString());
        return false;
    }
    m_abierta = true;
    QSqlQuery q(db);
    if (esSqlite()) {
        sqlite3_create_function(manejadorSqlite(), "zuv_plegar", 1,
                                SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &plegarSqlite, nullptr,
                                nullptr);
        sqlite3_create_function(manejadorSqlite(), "zuv_piezas", 1,
                                SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &piezasCortasSqlite,
                                nullptr, nullptr);
        q.exec("PRAGMA foreign_keys=ON");
        if (m_fuente.soloLectura)
            q.exec("PRAGMA query_only=1");
        else
            q.exec("PRAGMA journal_mode=WAL");
    } else if (m_fuente.soloLectura && m_fuente.driver == "QPSQL") {
        q.exec("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    }
    return true;
}

bool Conexion::tomarAbierta()
{
    AbiertasHilo &abiertas = t_abiertas.revisadas();
    const QString clave = claveAbierta(m_fuente);
    for (AbiertaHilo &a : abiertas.lista) {
        if (a.clave != clave)
            continue;
        // Nested in an operation on the same store: a connection of its own,
        // as the outer one may be inside a transaction.
        if (a.enUso) {
            m_compartida = false;
            return false;
        }
        a.enUso = true;
        a.usada = ++abiertas.usos;
        m_nombre = a.nombre;
        m_abierta = true;
        seguirViva();
        return true;
    }
    return false;
}

void Conexion::guardarAbierta()
{
    AbiertasHilo &abiertas = t_abiertas.revisadas();
    if (abiertas.lista.size() >= kMaxAbiertasHilo) {
        // Stores come and go (backups, tests): the one idle the longest goes.
        auto masVieja = abiertas.lista.end();
        for (auto i = abiertas.lista.begin(); i != abiertas.lista.end(); ++i)
            if (!i->enUso && (masVieja == abiertas.lista.end() || i->usada < masVieja->usada))
                masVieja = i;
        if (masVieja != abiertas.lista.end()) {
            cerrarConexionBd(masVieja->nombre);
            abiertas.lista.erase(masVieja);
        }
    }
    abiertas.lista.push_back({m_nombre, claveAbierta(m_fuente), true, ++abiertas.usos});
}

bool Conexion::enTransaccion() const
{
    if (!m_abierta)
        return false;
    if (esSqlite())
        return !sqlite3_get_autocommit(manejadorSqlite());
    if (PGconn *pg = conexionPostgresql(db())) {
        const PGTransactionStatusType estado = PQtransactionStatus(pg);
        return estado == PQTRANS_INTRANS || estado == PQTRANS_INERROR || estado == PQTRANS_ACTIVE;
    }
    return false;
}

bool Conexion::seguirViva()
{
    if (!m_abierta)
        return false;
    // Inside a transaction a lost connection fails the statement, and the
    // caller rolls back: reconnecting there would run the rest without the
    // beginning.
    if (!m_compartida || enTransaccion())
        return true;
    bool viva = true;
    if (esSqlite()) {
        // The file was deleted or replaced since it was opened: the open
        // handle would read, and write, the old one.
        int movido = 0;
        viva = sqlite3_file_control(manejadorSqlite(), "main", SQLITE_FCNTL_HAS_MOVED, &movido) ==
                   SQLITE_OK &&
               !movido;
    } else if (m_fuente.driver == "QPSQL") {
        viva = postgresqlSigue(conexionPostgresql(db()));
    }
    if (viva)
        return true;
    // Once: a server that is still down is reported by this operation.
    m_abierta = false;
    db().close();
    if (conectar(false))
        return true;
    return false;
}

void Conexion::devolver()
{
    AbiertasHilo &abiertas = t_abiertas.revisadas();
    auto propia = std::find_if(abiertas.lista.begin(), abiertas.lista.end(),
                               [this](const AbiertaHilo &a) { return a.nombre == m_nombre; });
    if (propia == abiertas.lista.end())
        return;
    bool sirve = m_abierta;
    if (sirve && enTransaccion()) {
        // Left open by a caller that returned early: closing used to undo it.
        deshacer();
        sirve = !enTransaccion();
    }
    if (sirve && esSqlite() && !m_fuente.soloLectura) {
        // Keep the file complete while nobody works, as closing did: a copy
        // of the file alone then holds every stored change.
        sqlite3_wal_checkpoint_v2(manejadorSqlite(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
    }
    if (sirve) {
        propia->enUso = false;
        m_nombre.clear();
        return;
    }
    abiertas.lista.erase(propia);
}

Conexion::~Conexion()
{
    if (m_nombre.isEmpty())
        return;
    if (m_compartida)
        devolver();
    if (!m_nombre.isEmpty())
        cerrarConexionBd(m_nombre);
}

QSqlDatabase Conexion::db() const
{
    return QSqlDatabase::database(m_nombre, false);
}

sqlite3 *Conexion::manejadorSqlite() const
{
    return *static_cast<sqlite3 *const *>(db().driver()->handle().constData());
}

ErrorBd Conexion::errorAlmacen(const QSqlError &e, const QString &detalle) const
{
    ErrorBd r = errorDe(e, detalle);
    if (!esSqlite() || !db().isOpen())
        return r;
    // SQLite names a failed read or write in its own words ("disk I/O
    // error"); the system's reason (a full disk, a file-size limit) is what
    // tells the user why.
    sqlite3 *h = manejadorSqlite();
    const int codigo = h ? sqlite3_extended_errcode(h) & 0xff : SQLITE_OK;
    const int sistema = h ? sqlite3_system_errno(h) : 0;
    if (sistema != 0 && (codigo == SQLITE_IOERR || codigo == SQLITE_FULL))
        r.descripcion += ": " + QString::fromLocal8Bit(std::strerror(sistema));
    return r;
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
    if (!seguirViva()) {
        r.error = m_error;
        r.error.detalle = sql;
        return r;
    }
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // A statement without values runs as it is: PostgreSQL cannot prepare DDL.
    if (valores.isEmpty()) {
        if (!q.exec(sql)) {
            r.error = errorAlmacen(q.lastError(), sql);
            return r;
        }
    } else {
        if (!q.prepare(sql)) {
            r.error = errorAlmacen(q.lastError(), sql);
            return r;
        }
        for (const QVariant &v : valores)
            q.addBindValue(ligable(v));
        if (!q.exec()) {
            r.error = errorAlmacen(q.lastError(), sql);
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
    m_error = errorAlmacen(q.lastError(), sql);
    return false;
}

bool Conexion::iniciarTransaccion()
{
    if (!seguirViva())
        return false;
    // A deferred SQLite transaction that reads before it writes fails at once
    // with "database is locked" when another connection wrote meanwhile; taking
    // the write lock at BEGIN makes a second writer wait the busy timeout.
    if (esSqlite())
        return orden(m_fuente.soloLectura ? "BEGIN" : "BEGIN IMMEDIATE");
    if (db().transaction())
        return true;
    m_error = errorAlmacen(db().lastError(), "BEGIN");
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
    m_error = errorAlmacen(db().lastError(), "COMMIT");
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
    const QString guardado = Bd::nombreGuardado(nombre, m_fuente.driver);
    if (!m_abierta)
        return '"' + guardado + '"';
    return db().driver()->escapeIdentifier(guardado, QSqlDriver::TableName);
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

void cerrarConexiones()
{
    AbiertasHilo &abiertas = t_abiertas.revisadas();
    for (auto i = abiertas.lista.begin(); i != abiertas.lista.end();) {
        if (i->enUso) {
            ++i;
            continue;
        }
        cerrarConexionBd(i->nombre);
        i = abiertas.lista.erase(i);
    }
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

QString nombreGuardado(const QString &nombre, const QString &driver)
{
    if (driver != QLatin1String("QPSQL"))
        return nombre;
    // As the server folds it: ASCII letters only, whatever the locale.
    QString r = nombre;
    for (QChar &c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return r;
}

namespace
{

// Stops an SQLite statement once its time is up.
struct PlazoSqlite {
    QDeadlineTimer fin;
    bool vencido = false;
};

// The progress handler runs between steps; one step that builds a huge value
// runs on without it. This thread interrupts the connection at the deadline
// whatever the statement is doing, unless it was told the work is over.
class VigiaSqlite
{
public:
    VigiaSqlite(sqlite3 *h, const QDeadlineTimer &fin)
        : m_hilo([this, h, limite = fin.deadline<std::chrono::steady_clock>()] {
              std::unique_lock<std::mutex> cerrojo(m_mutex);
              if (!m_espera.wait_until(cerrojo, limite, [this] { return m_terminado; }))
                  sqlite3_interrupt(h);
          })
    {
    }
    ~VigiaSqlite()
    {
        {
            std::lock_guard<std::mutex> cerrojo(m_mutex);
            m_terminado = true;
        }
        m_espera.notify_all();
        m_hilo.join();
    }
    VigiaSqlite(const VigiaSqlite &) = delete;
    VigiaSqlite &operator=(const VigiaSqlite &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_espera;
    bool m_terminado = false;
    std::thread m_hilo;
};

int revisarPlazoSqlite(void *dato)
{
    auto *plazo = static_cast<PlazoSqlite *>(dato);
    plazo->vencido = plazo->fin.hasExpired();
    return plazo->vencido ? 1 : 0;
}

ErrorBd errorLimite(const QString &descripcion, const QString &sql)
{
    ErrorBd e;
    e.numero = Errores::kLimiteConsulta;
    e.descripcion = descripcion;
    e.fuente = "Clinara";
    e.detalle = sql;
    return e;
}

ErrorBd limiteFilas(int maxFilas, const QString &sql)
{
    return errorLimite(ConsultaUsuario::textoLimiteFilas(maxFilas), sql);
}

ErrorBd limiteValor(const QString &sql)
{
    return errorLimite(ConsultaUsuario::textoLimiteValor(kBytesValorConsulta), sql);
}

ErrorBd limiteTiempo(int milisegundos, const QString &sql)
{
    return errorLimite(ConsultaUsuario::textoLimiteTiempo(milisegundos), sql);
}

// Reads at most `maxFilas` rows; one more is a failure, not a shorter list.
bool leerFilasLimitadas(QSqlQuery &q, int maxFilas, const QString &sql, ResultadoBd &r)
{
    while (q.next()) {
        if (r.filas.size() >= maxFilas) {
            r.filas.clear();
            r.error = limiteFilas(maxFilas, sql);
            return false;
        }
        r.filas.append(q.record());
    }
    if (q.lastError().isValid()) {
        r.filas.clear();
        r.error = errorDe(q.lastError(), sql);
        return false;
    }
    return true;
}

// What the designer's statement was refused, for the message.
struct NegadoSqlite {
    QString columna;
    QString funcion;
    int accion = -1; // any other action SQLite asked about, with its two names
    QString a, b;
    bool hay() const { return !columna.isEmpty() || !funcion.isEmpty() || accion >= 0; }
};

// SQLite asks this while it compiles the statement: it reads no password or
// hint column whatever the text says, calls only the allowed functions, and
// does nothing but read.
int autorizarConsultaSqlite(void *dato, int accion, const char *a, const char *b, const char *,
                            const char *)
{
    auto *negado = static_cast<NegadoSqlite *>(dato);
    switch (accion) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        if (ConsultaUsuario::columnaSecreta(QString::fromUtf8(a), QString::fromUtf8(b))) {
            negado->columna = QString::fromUtf8(a) + '.' + QString::fromUtf8(b);
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        if (ConsultaUsuario::funcionPermitida(QString::fromUtf8(b)))
            return SQLITE_OK;
        negado->funcion = QString::fromUtf8(b);
        return SQLITE_DENY;
    default:
        if (negado->accion < 0) {
            negado->accion = accion;
            negado->a = QString::fromUtf8(a);
            negado->b = QString::fromUtf8(b);
        }
        return SQLITE_DENY;
    }
}

ErrorBd errorNegado(const NegadoSqlite &negado, const QString &sql)
{
    ErrorBd e;
    e.numero = Errores::kSentenciaNoValida;
    e.fuente = "Clinara";
    e.detalle = sql;
    if (!negado.columna.isEmpty())
        e.descripcion = ConsultaUsuario::textoColumnaSecreta(negado.columna);
    else if (!negado.funcion.isEmpty())
        e.descripcion = ConsultaUsuario::textoFuncionNegada(negado.funcion);
    else if (negado.accion >= 0)
        e.descripcion = ConsultaUsuario::textoAccionNegada(negado.accion, negado.a);
    else
        e.descripcion = ConsultaUsuario::textoMasQueLeer();
    return e;
}

ResultadoBd consultaSqlite(Conexion &c, const QString &sentencia, const QVariantList &valores,
                           int maxFilas, int milisegundos)
{
    ResultadoBd r;
    sqlite3 *h = *static_cast<sqlite3 *const *>(c.db().driver()->handle().constData());
    PlazoSqlite plazo{QDeadlineTimer(milisegundos), false};
    NegadoSqlite negado;
    // The connection is this statement's alone: its limits go with it.
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, kBytesValorConsulta);
    sqlite3_progress_handler(h, 1000, &revisarPlazoSqlite, &plazo);
    // The counter above runs between calls, never within one.
    const FuncionesAcotadas acotadas(h);
    {
        VigiaSqlite vigia(h, plazo.fin);
        QSqlQuery q(c.db());
        q.setForwardOnly(true);
        // Until the last row is read: a statement compiled again meanwhile
        // (the schema changed) is checked again.
        sqlite3_set_authorizer(h, &autorizarConsultaSqlite, &negado);
        bool ok = q.prepare(sentencia);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        ok = ok && q.exec();
        if (!ok && (negado.hay() || sqlite3_errcode(h) == SQLITE_AUTH))
            r.error = errorNegado(negado, sentencia);
        else if (!ok)
            r.error = errorDe(q.lastError(), sentencia);
        else
            r.ok = leerFilasLimitadas(q, maxFilas, sentencia, r);
        // Some refusals come while rows are read (a pragma's table asks then).
        if (!r.ok && negado.hay()) {
            r.filas.clear();
            r.error = errorNegado(negado, sentencia);
        }
        sqlite3_set_authorizer(h, nullptr, nullptr);
        if (!r.ok && (sqlite3_errcode(h) == SQLITE_TOOBIG ||
                      q.lastError().nativeErrorCode() == QString::number(SQLITE_TOOBIG))) {
            r.filas.clear();
            r.error = limiteValor(sentencia);
        } else if (!r.ok && !acotadas.motivo().isEmpty()) {
            r.filas.clear();
            r.error = errorLimite(acotadas.motivo(), sentencia);
        }
    }
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    if (!r.ok && plazo.fin.hasExpired())
        plazo.vencido = true;
    if (plazo.vencido) {
        r.ok = false;
        r.filas.clear();
        r.error = limiteTiempo(milisegundos, sentencia);
    }
    return r;
}

// A PostgreSQL value in the type a Qt query would give it.
QVariant valorPostgresql(const PGresult *res, int fila, int col)
{
    const Oid tipo = PQftype(res, col);
    QMetaType mt = QMetaType::fromType<QString>();
    switch (tipo) {
    case 16:
        mt = QMetaType::fromType<bool>();
        break;
    case 20:
        mt = QMetaType::fromType<qlonglong>();
        break;
    case 21:
    case 23:
        mt = QMetaType::fromType<int>();
        break;
    case 700:
    case 701:
    case 1700:
        mt = QMetaType::fromType<double>();
        break;
    case 1082:
        mt = QMetaType::fromType<QDate>();
        break;
    case 1114:
    case 1184:
        mt = QMetaType::fromType<QDateTime>();
        break;
    default:
        break;
    }
    if (PQgetisnull(res, fila, col))
        return QVariant(mt);
    const QString texto =
        QString::fromUtf8(PQgetvalue(res, fila, col), PQgetlength(res, fila, col));
    switch (tipo) {
    case 16:
        return texto == "t";
    case 20:
        return texto.toLongLong();
    case 21:
    case 23:
        return texto.toInt();
    case 700:
    case 701:
    case 1700:
        return texto.toDouble();
    case 1082:
        return QDate::fromString(texto, Qt::ISODate);
    case 1114:
    case 1184:
        return QDateTime::fromString(texto.left(19), "yyyy-MM-dd HH:mm:ss");
    default:
        return texto;
    }
}

ErrorBd errorPostgresql(const PGresult *res, PGconn *pg, const QString &sql)
{
    ErrorBd e;
    e.numero = Errores::kNoEspecificado;
    e.descripcion =
        QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(pg)).trimmed();
    if (e.descripcion.isEmpty())
        e.descripcion = "Error desconocido de la base de datos";
    e.fuente = "QPSQL";
    e.detalle = sql;
    const char *primario = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    e.motivoAlmacen = primario ? QString::fromUtf8(primario).trimmed() : motivoDe(e.descripcion);
    return e;
}

// A row with a value over the limit of a query's value.
bool valorGrande(const PGresult *res)
{
    for (int col = 0; col < PQnfields(res); ++col)
        if (PQgetlength(res, 0, col) > kBytesValorConsulta)
            return true;
    return false;
}

bool ordenPostgresql(PGconn *pg, const char *sql, ErrorBd &error)
{
    PGresult *res = PQexec(pg, sql);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!ok)
        error = errorPostgresql(res, pg, QString::fromLatin1(sql));
    PQclear(res);
    return ok;
}

// The first of `nombres` that names a function the server could call with
// one argument; "" when none does. A failed question counts as a function.
QString funcionTrasPunto(PGconn *pg, const QStringList &nombres, ErrorBd &error)
{
    QStringList elementos;
    for (QString n : nombres)
        elementos << '"' + n.replace('\\', "\\\\").replace('"', "\\\"") + '"';
    const QByteArray arreglo = ('{' + elementos.join(',') + '}').toUtf8();
    const char *valores[] = {arreglo.constData()};
    // Any letter case: a name the server would not match costs a refusal, never a call.
    PGresult *res = PQexecParams(
        pg,
        "SELECT n FROM unnest($1::text[]) WITH ORDINALITY AS x(n, i) WHERE EXISTS (SELECT 1 FROM "
        "pg_catalog.pg_proc p WHERE lower(p.proname) = lower(x.n) AND p.pronargs > 0) "
        "ORDER BY i LIMIT 1",
        1, nullptr, valores, nullptr, nullptr, 0);
    QString funcion;
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        error = errorPostgresql(res, pg, QString());
        funcion = nombres.first();
    } else if (PQntuples(res) > 0) {
        funcion = QString::fromUtf8(PQgetvalue(res, 0, 0));
    }
    PQclear(res);
    return funcion;
}

// How long past its own limit the server may take to say it stopped a
// statement before the runner stops waiting for it.
constexpr int kMsGraciaServidor = 1000;

// Waits until libpq holds a whole result, or until `fin`: false then.
bool esperarResultado(PGconn *pg, const QDeadlineTimer &fin)
{
    while (PQisBusy(pg)) {
        const qint64 resto = fin.remainingTime();
        if (resto == 0)
            return false;
        pollfd espera{PQsocket(pg), POLLIN, 0};
        // A failure to wait or to read is PQgetResult's to report.
        if (::poll(&espera, 1, int(qBound(qint64(0), resto, qint64(1000)))) < 0 && errno != EINTR)
            return true;
        if (!PQconsumeInput(pg))
            return true;
    }
    return true;
}

// Through libpq itself: the extended protocol takes exactly one statement
// (Qt's driver sends the text as it is, where ";" starts another one), and
// single-row mode keeps only the rows read so far. `trasPunto` are the names
// after a dot the check found (ConsultaUsuario::preparar): one that names a
// function outside the allowed list refuses the statement before it is sent.
ResultadoBd consultaPostgresql(Conexion &c, const QString &sentencia, const QVariantList &valores,
                               const QStringList &trasPunto, int maxFilas, int milisegundos)
{
    ResultadoBd r;
    PGconn *pg = *static_cast<PGconn *const *>(c.db().driver()->handle().constData());
    if (!pg || !ordenPostgresql(pg, "BEGIN READ ONLY", r.error))
        return r;
    const QByteArray plazo =
        QByteArray("SET LOCAL statement_timeout = ") + QByteArray::number(qMax(1, milisegundos));
    // The check sent every literal as '...': the server must read it so too.
    if (!ordenPostgresql(pg, plazo.constData(), r.error) ||
        !ordenPostgresql(pg, "SET LOCAL standard_conforming_strings = on", r.error)) {
        ErrorBd ignorado;
        ordenPostgresql(pg, "ROLLBACK", ignorado);
        return r;
    }
    if (!trasPunto.isEmpty()) {
        ErrorBd pregunta;
        const QString funcion = funcionTrasPunto(pg, trasPunto, pregunta);
        if (!funcion.isEmpty()) {
            ErrorBd ignorado;
            ordenPostgresql(pg, "ROLLBACK", ignorado);
            r.error.numero = Errores::kSentenciaNoValida;
            r.error.fuente = "Clinara";
            r.error.detalle = sentencia;
            r.error.descripcion = ConsultaUsuario::textoFuncionTrasPunto(funcion);
            if (pregunta.hayError())
                r.error.descripcion += " (" + pregunta.descripcion + ")";
            return r;
        }
    }
    QList<QByteArray> textos;
    QVector<const char *> punteros;
    for (const QVariant &v : valores)
        textos << v.toString().toUtf8();
    for (const QByteArray &t : std::as_const(textos))
        punteros << t.constData();
    const QByteArray sql = sentencia.toUtf8();
    bool enviado = PQsendQueryParams(pg, sql.constData(), int(punteros.size()), nullptr,
                                     punteros.constData(), nullptr, nullptr, 0) == 1;
    if (enviado)
        PQsetSingleRowMode(pg);
    else
        r.error = errorPostgresql(nullptr, pg, sentencia);
    bool cancelado = false;
    bool ok = enviado;
    bool abandonado = false;
    QSqlRecord modelo;
    const QDeadlineTimer fin(qMax(1, milisegundos) + kMsGraciaServidor);
    while (enviado) {
        // The server looks at its time limit between steps of its work; one
        // call over long values (translate, btrim, LIKE) takes none for
        // minutes, and a cancel waits for it too. The window does not: the
        // connection is dropped, so that the next query opens another, and
        // the server lets the work go when it next looks.
        if (!esperarResultado(pg, fin)) {
            ::shutdown(PQsocket(pg), SHUT_RDWR);
            abandonado = true;
            if (ok)
                r.error = limiteTiempo(milisegundos, sentencia);
            ok = false;
            break;
        }
        PGresult *res = PQgetResult(pg);
        if (!res)
            break;
        const ExecStatusType estado = PQresultStatus(res);
        if (estado == PGRES_SINGLE_TUPLE && ok && !cancelado) {
            const bool demasiadas = r.filas.size() >= maxFilas;
            if (demasiadas || valorGrande(res)) {
                // The server stops sending; what it already sent is read away.
                if (PGcancel *k = PQgetCancel(pg)) {
                    char motivo[256];
                    PQcancel(k, motivo, sizeof motivo);
                    PQfreeCancel(k);
                }
                cancelado = true;
                ok = false;
                r.error = demasiadas ? limiteFilas(maxFilas, sentencia) : limiteValor(sentencia);
            } else {
                if (modelo.isEmpty())
                    for (int col = 0; col < PQnfields(res); ++col)
                        modelo.append(QSqlField(QString::fromUtf8(PQfname(res, col))));
                QSqlRecord fila = modelo;
                for (int col = 0; col < PQnfields(res); ++col)
                    fila.setValue(col, valorPostgresql(res, 0, col));
                r.filas.append(fila);
            }
        } else if (estado == PGRES_FATAL_ERROR && ok) {
            ok = false;
            const char *codigo = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            // A value past the server's own bounds (1 GB, its memory) is
            // past the runner's long before.
            const bool grande =
                codigo && (qstrcmp(codigo, "54000") == 0 || qstrcmp(codigo, "53200") == 0);
            r.error = codigo && qstrcmp(codigo, "57014") == 0
                          ? limiteTiempo(milisegundos, sentencia)
                      : grande ? limiteValor(sentencia)
                               : errorPostgresql(res, pg, sentencia);
            // The server refused: said in the program's words, naming what,
            // which are also the reason a list gives, as on SQLite.
            if (codigo && (qstrcmp(codigo, "42501") == 0 || qstrcmp(codigo, "25006") == 0)) {
                const QString primario =
                    QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
                r.error.numero = Errores::kSentenciaNoValida;
                r.error.fuente = "Clinara";
                r.error.motivoAlmacen.clear();
                r.error.descripcion = qstrcmp(codigo, "25006") == 0
                                          ? ConsultaUsuario::textoSoloLectura(primario)
                                          : ConsultaUsuario::textoSinPermiso(primario, sentencia);
            }
        }
        PQclear(res);
    }
    ErrorBd ignorado;
    if (!abandonado)
        ordenPostgresql(pg, "ROLLBACK", ignorado);
    r.ok = ok;
    if (!ok)
        r.filas.clear();
    return r;
}

} // namespace

bool prepararConsultaUsuario(const QString &sql, const QString &valorBuscar, bool comillaInvertida,
                             QString &sentencia, QVariantList &valores, QString *error,
                             bool postgresql)
{
    return ConsultaUsuario::preparar(sql, valorBuscar, comillaInvertida,
                                     postgresql ? ConsultaUsuario::Dialecto::Postgresql
                                                : ConsultaUsuario::Dialecto::Sqlite,
                                     sentencia, valores, error);
}

namespace
{

ResultadoBd consultaUsuario(const QString &cadena, const QString &sql, const QString &valorBuscar,
                            bool comillaInvertida, int maxFilas, int milisegundos)
{
    ResultadoBd r;
    FuenteDatos fuente;
    QString mensaje;
    if (!Conexiones::resolver(cadena, fuente, &mensaje)) {
        r.error.numero = Errores::kNoEspecificado;
        r.error.descripcion = mensaje;
        r.error.fuente = "Conexiones";
        return r;
    }
    QString sentencia;
    QVariantList valores;
    QStringList trasPunto;
    const bool servidor = fuente.driver == "QPSQL";
    if (!ConsultaUsuario::preparar(sql, valorBuscar, comillaInvertida,
                                   servidor ? ConsultaUsuario::Dialecto::Postgresql
                                            : ConsultaUsuario::Dialecto::Sqlite,
                                   sentencia, valores, &mensaje, &trasPunto)) {
        r.error.numero = Errores::kSentenciaNoValida;
        r.error.descripcion = mensaje;
        r.error.fuente = "Clinara";
        r.error.detalle = sql;
        return r;
    }
    // Read-only whatever the entry says, for the whole session: it came from a user.
    fuente.soloLectura = true;
    if (servidor) {
        // Never as the program's own account, which may end other sessions of
        // that account (every workstation's) or change the clinic's data.
        if (fuente.usuarioConsultas.isEmpty()) {
            r.error.numero = Errores::kSentenciaNoValida;
            r.error.descripcion =
                "El origen de datos no tiene usuario de consultas (UsuarioConsultas en " +
                QString(Conexiones::kArchivoIni) + "): ejecute clinara --inicializar.";
            r.error.fuente = "Clinara";
            r.error.detalle = sql;
            return r;
        }
        fuente.usuario = fuente.usuarioConsultas;
        fuente.clave = fuente.claveConsultas;
        // Logging in costs far more than a list's query: the account's
        // connection stays open for the next one, each query in its own
        // read-only transaction.
        Conexion c(fuente, Conexion::Uso::Compartida);
        if (!c.abierta()) {
            r.error = c.error();
            return r;
        }
        return consultaPostgresql(c, sentencia, valores, trasPunto, maxFilas, milisegundos);
    }
    // An SQLite file opens in no time: a connection of its own, whose limits
    // and interruption touch nothing else.
    Conexion c(fuente, false);
    if (!c.abierta()) {
        r.error = c.error();
        return r;
    }
    if (c.esSqlite())
        return consultaSqlite(c, sentencia, valores, maxFilas, milisegundos);
    // Any other driver: a read-only transaction and the row limit.
    if (!c.iniciarTransaccion()) {
        r.error = c.error();
        return r;
    }
    c.ejecutar("SET TRANSACTION READ ONLY");
    {
        QSqlQuery q(c.db());
        q.setForwardOnly(true);
        bool ok = q.prepare(sentencia);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        if (ok && q.exec())
            r.ok = leerFilasLimitadas(q, maxFilas, sentencia, r);
        else
            r.error = errorDe(q.lastError(), sentencia);
    }
    c.deshacer();
    return r;
}

} // namespace

ResultadoBd consultarSoloLectura(const QString &cadena, const QString &sql,
                                 const QString &valorBuscar, bool comillaInvertida, int maxFilas,
                                 int milisegundos)
{
    ResultadoBd r =
        consultaUsuario(cadena, sql, valorBuscar, comillaInvertida, maxFilas, milisegundos);
    r.error.descripcion = ConsultaUsuario::sinValorBuscado(r.error.descripcion, valorBuscar);
    r.error.motivoAlmacen = ConsultaUsuario::sinValorBuscado(r.error.motivoAlmacen, valorBuscar);
    return r;
}

bool aceptaConsultaUsuario(Conexion &c, const QString &sql, QString *error)
{
    QString sentencia;
    QVariantList valores;
    if (!ConsultaUsuario::preparar(sql, QString(), true, ConsultaUsuario::Dialecto::Postgresql,
                                   sentencia, valores, error))
        return false;
    PGconn *pg = conexionPostgresql(c.db());
    ErrorBd e;
    if (!pg || !ordenPostgresql(pg, "SAVEPOINT zuv_consulta_guardada", e)) {
        *error = pg ? e.motivo() : QStringLiteral("no hay servidor");
        return false;
    }
    // Parsed alone, in one statement, as the runner sends it; never run.
    const QByteArray texto = sentencia.toUtf8();
    PGresult *res = PQprepare(pg, "", texto.constData(), int(valores.size()), nullptr);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!ok)
        *error = errorPostgresql(res, pg, sentencia).motivo();
    PQclear(res);
    ordenPostgresql(pg, "ROLLBACK TO SAVEPOINT zuv_consulta_guardada", e);
    ordenPostgresql(pg, "RELEASE SAVEPOINT zuv_consulta_guardada", e);
    return ok;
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
