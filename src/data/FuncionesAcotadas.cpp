#include "data/FuncionesAcotadas.h"

#include "data/ConsultaUsuario.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <optional>

namespace data
{

namespace
{

// Work bounds, in bytes of one value times bytes of the other. What one
// unit costs differs: a search compares with memcmp at each place (about
// 10⁻¹¹ s a unit), a pattern steps character by character (about 10⁻⁸ s),
// a trim compares each character with every one of its set (about
// 2·10⁻⁸ s). Each bound keeps one call within a fraction of a second, far
// above what any list asks: a search of a 4 KB text in a 1 MB one, a
// 64-character pattern over a 1 MB text, a trim of a 1 MB text by a
// 16-character set.
constexpr qint64 kBusqueda = qint64(1) << 32;
constexpr qint64 kPatron = qint64(1) << 26;
constexpr qint64 kRecorte = qint64(1) << 24;

} // namespace

struct FuncionesAcotadas::Definicion {
    enum class Clase { Formato, Producto };
    const char *nombre;
    int argumentos;
    Clase clase;
    int a = 0, b = 0;  // Producto: the two values whose lengths multiply
    qint64 limite = 0; // Producto: the largest product
};

namespace
{

using Clase = FuncionesAcotadas::Definicion::Clase;

const FuncionesAcotadas::Definicion kEscalares[] = {
    {"printf", -1, Clase::Formato},
    {"format", -1, Clase::Formato},
    {"instr", 2, Clase::Producto, 0, 1, kBusqueda},
    {"replace", 3, Clase::Producto, 0, 1, kBusqueda},
    {"like", 2, Clase::Producto, 0, 1, kPatron},
    {"like", 3, Clase::Producto, 0, 1, kPatron},
    {"glob", 2, Clase::Producto, 0, 1, kPatron},
    {"trim", 2, Clase::Producto, 0, 1, kRecorte},
    {"ltrim", 2, Clase::Producto, 0, 1, kRecorte},
    {"rtrim", 2, Clase::Producto, 0, 1, kRecorte},
};

// The concatenations: SQLite's group_concat (one or two arguments) and its
// later alias string_agg (two).
const struct {
    const char *nombre;
    int argumentos;
} kConcatenaciones[] = {{"group_concat", 1}, {"group_concat", 2}, {"string_agg", 2}};

qint64 bytesDe(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return sqlite3_value_bytes(v);
    case SQLITE_NULL:
        return 0;
    default:
        return 32; // a number, as text
    }
}

bool cifra(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The least that printf's format makes it write besides its arguments' own
// text, read as SQLite reads it: each conversion writes at least its width
// and, but for the text ones (where it cuts) and %g (where it is a most),
// its precision; "%.*c" repeats its character the precision's number of
// times. A "*" takes its number from the next argument as SQLite does (a
// 64-bit integer cut to 32 bits, the sign dropped, the least one none).
qint64 relleno(int argc, sqlite3_value **argv)
{
    const auto *p = sqlite3_value_text(argv[0]);
    if (!p)
        return 0;
    int usados = 1;
    const auto argumento = [&]() -> qint64 {
        if (usados >= argc)
            return 0;
        const auto v = qint32(quint32(quint64(sqlite3_value_int64(argv[usados++]))));
        // The one negative number with no positive one counts as none.
        if (v == std::numeric_limits<qint32>::min())
            return 0;
        return v < 0 ? -qint64(v) : qint64(v);
    };
    const auto numero = [&]() -> qint64 {
        quint32 n = 0;
        while (cifra(*p))
            n = n * 10 + quint32(*p++ - '0');
        return n & 0x7fffffff;
    };
    qint64 total = 0;
    while (*p) {
        if (*p++ != '%')
            continue;
        while (*p && std::strchr("-+ #!0,", *p))
            ++p;
        qint64 ancho = 0;
        qint64 precision = 0;
        if (*p == '*') {
            ++p;
            ancho = argumento();
        } else {
            ancho = numero();
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                precision = argumento();
            } else {
                precision = numero();
            }
        }
        while (*p == 'l')
            ++p;
        const unsigned char tipo = *p;
        if (!tipo || !std::strchr("dsgzqQwcouxXfeEGinp%r", tipo))
            return total; // SQLite stops writing there
        ++p;
        // A text's precision cuts it; %g's is at most so many digits.
        if (std::strchr("szqQwgG", tipo))
            precision = 0;
        if (tipo == 'n')
            ancho = precision = 0;
        total += qMax(ancho, precision);
        if (tipo != '%' && tipo != 'n')
            ++usados;
    }
    return total;
}

// group_concat's state, kept as SQLite's own keeps it, so that every frame
// a window moves through gives what SQLite's would: the text, how many
// values it took (empty ones included), the length of the first separator
// and, once separators of other lengths came, the length of each one before
// a value but the first. A value whose text went down to nothing is
// forgotten: the next one comes without a separator. `error`: the text went
// past the value limit, for good.
struct Concatenado {
    QByteArray texto;
    int valores = 0;
    int primerSeparador = 0;
    std::optional<std::deque<int>> separadores;
    bool empezado = false;
    bool escrito = false; // some text was ever written: the final answer is text
    bool error = false;
};

Concatenado *concatenado(sqlite3_context *contexto, bool crear)
{
    auto **caja = static_cast<Concatenado **>(
        sqlite3_aggregate_context(contexto, crear ? int(sizeof(Concatenado *)) : 0));
    if (!caja)
        return nullptr;
    if (!*caja && crear)
        *caja = new Concatenado;
    return *caja;
}

// Appends `n` bytes; past the value limit (its last byte kept for SQLite's
// terminating zero) the text is gone and the call ends here, not after
// every row the statement would still give.
bool anadir(sqlite3_context *contexto, Concatenado &c, const char *bytes, qint64 n)
{
    const qint64 limite =
        sqlite3_limit(sqlite3_context_db_handle(contexto), SQLITE_LIMIT_LENGTH, -1);
    if (c.texto.size() + n >= limite) {
        c.texto.clear();
        c.error = true;
        sqlite3_result_error_toobig(contexto);
        return false;
    }
    c.texto.append(bytes, int(n));
    c.escrito = true;
    return true;
}

void concatenarPaso(sqlite3_context *contexto, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    Concatenado *c = concatenado(contexto, true);
    if (!c) {
        sqlite3_result_error_nomem(contexto);
        return;
    }
    if (c->error) {
        sqlite3_result_error_toobig(contexto);
        return;
    }
    const bool primero = !c->empezado;
    c->empezado = true;
    if (argc == 1) {
        if (primero)
            c->primerSeparador = 1;
        else if (!anadir(contexto, *c, ",", 1))
            return;
    } else if (primero) {
        c->primerSeparador = sqlite3_value_bytes(argv[1]);
    } else {
        const auto *s = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
        const int separador = s ? sqlite3_value_bytes(argv[1]) : 0;
        if (s && !anadir(contexto, *c, s, separador))
            return;
        if (separador != c->primerSeparador || c->separadores) {
            if (!c->separadores)
                c->separadores.emplace(std::max(c->valores - 1, 0), c->primerSeparador);
            c->separadores->resize(std::max(c->valores, 1));
            c->separadores->back() = separador;
        }
    }
    ++c->valores;
    const auto *v = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    if (v)
        anadir(contexto, *c, v, sqlite3_value_bytes(argv[0]));
}

void concatenarQuitar(sqlite3_context *contexto, int, sqlite3_value **argv)
{
    // A NULL value was never taken.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    Concatenado *c = concatenado(contexto, false);
    if (!c)
        return;
    sqlite3_value_text(argv[0]);
    // The oldest value leaves with the separator that followed it.
    qint64 fuera = sqlite3_value_bytes(argv[0]);
    --c->valores;
    if (c->separadores) {
        if (c->valores > 0 && !c->separadores->empty()) {
            fuera += c->separadores->front();
            c->separadores->pop_front();
        }
    } else {
        fuera += c->primerSeparador;
    }
    if (fuera >= c->texto.size())
        c->texto.clear();
    else
        c->texto.remove(0, int(fuera));
    if (c->texto.isEmpty()) {
        c->empezado = false;
        c->separadores.reset();
    }
}

void concatenarValor(sqlite3_context *contexto)
{
    const Concatenado *c = concatenado(contexto, false);
    if (!c)
        return;
    if (c->error)
        sqlite3_result_error_toobig(contexto);
    else if (c->texto.isEmpty())
        sqlite3_result_null(contexto);
    else
        sqlite3_result_text(contexto, c->texto.constData(), int(c->texto.size()), SQLITE_TRANSIENT);
}

// Also called when the statement ends early: the text goes with it.
void concatenarFinal(sqlite3_context *contexto)
{
    auto **caja = static_cast<Concatenado **>(sqlite3_aggregate_context(contexto, 0));
    Concatenado *c = caja ? *caja : nullptr;
    // As SQLite's: taken values give text, empty ones too, never NULL.
    if (!c)
        sqlite3_result_null(contexto);
    else if (c->error)
        sqlite3_result_error_toobig(contexto);
    else
        sqlite3_result_text(contexto, c->escrito ? c->texto.constData() : "", int(c->texto.size()),
                            SQLITE_TRANSIENT);
    delete c;
    if (caja)
        *caja = nullptr;
}

} // namespace

FuncionesAcotadas::FuncionesAcotadas(sqlite3 *conexion) : m_conexion(conexion)
{
    m_registros.reserve(std::size(kEscalares));
    for (const Definicion &d : kEscalares) {
        m_registros.push_back({this, &d});
        sqlite3_create_function_v2(m_conexion, d.nombre, d.argumentos,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC, &m_registros.back(),
                                   &FuncionesAcotadas::escalar, nullptr, nullptr, nullptr);
    }
    for (const auto &c : kConcatenaciones)
        sqlite3_create_window_function(m_conexion, c.nombre, c.argumentos, SQLITE_UTF8, nullptr,
                                       &concatenarPaso, &concatenarFinal, &concatenarValor,
                                       &concatenarQuitar, nullptr);
}

FuncionesAcotadas::~FuncionesAcotadas()
{
    for (const Definicion &d : kEscalares)
        sqlite3_create_function_v2(m_conexion, d.nombre, d.argumentos, SQLITE_UTF8, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    for (const auto &c : kConcatenaciones)
        sqlite3_create_window_function(m_conexion, c.nombre, c.argumentos, SQLITE_UTF8, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr);
    for (sqlite3_stmt *s : std::as_const(m_sentencias))
        sqlite3_finalize(s);
    if (m_borrador)
        sqlite3_close(m_borrador);
}

sqlite3_stmt *FuncionesAcotadas::sentencia(const char *nombre, int argc, bool conMarca)
{
    const QByteArray clave =
        QByteArray(nombre) + '/' + QByteArray::number(argc) + (conMarca ? "/x" : "");
    if (sqlite3_stmt *s = m_sentencias.value(clave))
        return s;
    if (!m_borrador) {
        if (sqlite3_open_v2(":memory:", &m_borrador, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            return nullptr;
        // Its limits are the designer's connection's: a value too long there is so here.
        for (int limite : {SQLITE_LIMIT_LENGTH, SQLITE_LIMIT_LIKE_PATTERN_LENGTH,
                           SQLITE_LIMIT_FUNCTION_ARG, SQLITE_LIMIT_VARIABLE_NUMBER})
            sqlite3_limit(m_borrador, limite, sqlite3_limit(m_conexion, limite, -1));
    }
    QByteArray sql = QByteArray("SELECT ") + nombre + '(';
    for (int i = 1; i <= argc; ++i)
        sql += (i > 1 ? ",?" : conMarca ? "'x'||?" : "?") + QByteArray::number(i);
    sql += ')';
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(m_borrador, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
        return nullptr;
    m_sentencias.insert(clave, s);
    return s;
}

int FuncionesAcotadas::delegar(sqlite3_context *contexto, const char *nombre, int argc,
                               sqlite3_value **argv)
{
    sqlite3_stmt *s = sentencia(nombre, argc);
    if (!s) {
        sqlite3_result_error(contexto, m_borrador ? sqlite3_errmsg(m_borrador) : "out of memory",
                             -1);
        return 0;
    }
    int rc = SQLITE_OK;
    for (int i = 0; i < argc && rc == SQLITE_OK; ++i)
        rc = sqlite3_bind_value(s, i + 1, argv[i]);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(s);
    int tipo = 0;
    if (rc == SQLITE_ROW) {
        tipo = sqlite3_column_type(s, 0);
        sqlite3_result_value(contexto, sqlite3_column_value(s, 0));
    } else {
        sqlite3_result_error(contexto, sqlite3_errmsg(m_borrador), -1);
        sqlite3_result_error_code(contexto, sqlite3_extended_errcode(m_borrador));
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return tipo;
}

void FuncionesAcotadas::escalar(sqlite3_context *contexto, int argc, sqlite3_value **argv)
{
    const auto *r = static_cast<const Registro *>(sqlite3_user_data(contexto));
    const Definicion &d = *r->definicion;
    if (d.clase == Definicion::Clase::Producto) {
        if (bytesDe(argv[d.a]) * bytesDe(argv[d.b]) > d.limite) {
            r->propias->m_motivo = ConsultaUsuario::textoTrabajoExcesivo(d.nombre);
            sqlite3_result_error(contexto, r->propias->m_motivo.toUtf8().constData(), -1);
            return;
        }
        r->propias->delegar(contexto, d.nombre, argc, argv);
        return;
    }
    const bool conFormato = argc > 0 && sqlite3_value_type(argv[0]) != SQLITE_NULL;
    const qint64 limite =
        sqlite3_limit(sqlite3_context_db_handle(contexto), SQLITE_LIMIT_LENGTH, -1);
    if (conFormato && relleno(argc, argv) > limite) {
        sqlite3_result_error_toobig(contexto);
        return;
    }
    if (r->propias->delegar(contexto, d.nombre, argc, argv) != SQLITE_NULL || !conFormato)
        return;
    // SQLite's printf answers NULL for a text over the limit, which no list
    // shows as an empty item, and (some versions) for an empty text, which
    // it keeps: the same format behind one more character tells them apart.
    if (r->propias->formatoVacio(d.nombre, argc, argv))
        sqlite3_result_null(contexto);
    else
        sqlite3_result_error_toobig(contexto);
}

bool FuncionesAcotadas::formatoVacio(const char *nombre, int argc, sqlite3_value **argv)
{
    sqlite3_stmt *s = sentencia(nombre, argc, true);
    if (!s)
        return false;
    bool vacio = sqlite3_bind_value(s, 1, argv[0]) == SQLITE_OK;
    for (int i = 1; i < argc && vacio; ++i)
        vacio = sqlite3_bind_value(s, i + 1, argv[i]) == SQLITE_OK;
    vacio = vacio && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_bytes(s, 0) == 1;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return vacio;
}

} // namespace data
