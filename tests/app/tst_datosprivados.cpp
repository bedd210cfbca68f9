#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>

// Every class of the program keeps its state private: other code reaches a
// control by its object name and a state through the class's procedures and
// accessors. The check reads the sources themselves, so a class or member
// added, renamed or moved is seen without anyone listing it. A plain record
// (a struct with no base, nothing virtual and no private data: a row, a
// rectangle and its steps, a set of options) is a value and keeps its fields
// public.

namespace
{

// The classes whose public fields are their interface for now.
const QSet<QString> kExcepciones = {
    // The signed-in state: the process-wide variables are its fields, by their
    // own names; only its take-once answers are private.
    "data::Sesion",
    // A page field as the page hands it out: a copy of its row's parts, read
    // together from the title's tag, with the rule that reads its value.
    "documents::CampoPagina",
};

// ----------------------------------------------------------------------------
// A small reader of C++ declarations: enough of the language to tell, at the
// top level of each class, a data member from a function, a type or a static.

struct Pieza {
    QString texto;
    int linea = 0;
};

bool esInicioNombre(QChar c)
{
    return c.isLetter() || c == '_';
}

bool esNombre(const QString &t)
{
    return !t.isEmpty() && esInicioNombre(t.at(0));
}

// The source's tokens without comments, preprocessor lines and the content of
// literals (a literal becomes one token `""`).
QVector<Pieza> piezas(const QString &s)
{
    QVector<Pieza> r;
    int linea = 1;
    bool inicioLinea = true;
    const int n = s.size();
    const auto en = [&](int i) { return i < n ? s.at(i) : QChar(); };
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c == '\n') {
            ++linea;
            inicioLinea = true;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == '#' && inicioLinea) {
            while (i < n && s.at(i) != '\n') {
                if (s.at(i) == '\\' && en(i + 1) == '\n') {
                    ++linea;
                    ++i;
                }
                ++i;
            }
        } else if (c == '/' && en(i + 1) == '/') {
            while (i < n && s.at(i) != '\n')
                ++i;
        } else if (c == '/' && en(i + 1) == '*') {
            i += 2;
            while (i < n && !(s.at(i) == '*' && en(i + 1) == '/')) {
                linea += s.at(i) == '\n';
                ++i;
            }
            i += 2;
        } else {
            inicioLinea = false;
            const int inicio = i;
            const int lineaInicio = linea;
            if (esInicioNombre(c)) {
                while (i < n && (esInicioNombre(s.at(i)) || s.at(i).isDigit()))
                    ++i;
                const QString nombre = s.mid(inicio, i - inicio);
                if (nombre.endsWith('R') && en(i) == '"' &&
                    QStringList({"R", "u8R", "uR", "UR", "LR"}).contains(nombre)) {
                    // A raw literal runs to `)delimiter"`.
                    const int abre = s.indexOf('(', i);
                    const QString cierre = ')' + s.mid(i + 1, abre - i - 1) + '"';
                    const int fin = s.indexOf(cierre, abre);
                    const int hasta = fin < 0 ? n : fin + cierre.size();
                    linea += s.mid(i, hasta - i).count('\n');
                    i = hasta;
                    r.append({"\"\"", lineaInicio});
                } else {
                    r.append({nombre, lineaInicio});
                }
            } else if (c.isDigit()) {
                while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == '.' || s.at(i) == '\'' ||
                                 s.at(i) == '_'))
                    ++i;
                r.append({"0", lineaInicio});
            } else if (c == '"' || c == '\'') {
                ++i;
                while (i < n && s.at(i) != c && s.at(i) != '\n') {
                    if (s.at(i) == '\\')
                        ++i;
                    ++i;
                }
                ++i;
                r.append({"\"\"", lineaInicio});
            } else if ((c == ':' && en(i + 1) == ':') || (c == '-' && en(i + 1) == '>')) {
                i += 2;
                r.append({s.mid(inicio, 2), lineaInicio});
            } else {
                ++i;
                r.append({QString(c), lineaInicio});
            }
        }
    }
    return r;
}

// A public non-static data member: "Clase::miembro" and its line.
struct Hallazgo {
    QString miembro;
    int linea = 0;
};

class LectorClases
{
public:
    explicit LectorClases(const QString &fuente) : m_p(piezas(fuente)) {}

    QVector<Hallazgo> datosPublicos()
    {
        m_i = 0;
        m_hallazgos.clear();
        m_clases.clear();
        while (m_i < m_p.size())
            espacio(QString());
        return m_hallazgos;
    }
    // The classes the last reading went through, by their full names.
    const QStringList &clases() const { return m_clases; }

private:
    const QVector<Pieza> m_p;
    int m_i = 0;
    QVector<Hallazgo> m_hallazgos;
    QStringList m_clases;

    QString at(int i) const { return i < m_p.size() ? m_p.at(i).texto : QString(); }

    // From an opening bracket to past its match.
    void saltarPar(const QString &abre, const QString &cierra)
    {
        int nivel = 0;
        for (; m_i < m_p.size(); ++m_i) {
            const QString &t = m_p.at(m_i).texto;
            nivel += (t == abre) - (t == cierra);
            if (nivel == 0) {
                ++m_i;
                return;
            }
        }
    }

    // Past a function's body; the classes declared in it are read too.
    void saltarCuerpo(const QString &prefijo)
    {
        int nivel = 0;
        while (m_i < m_p.size()) {
            const QString &t = m_p.at(m_i).texto;
            if (nivel > 0 && (t == "class" || t == "struct" || t == "union") &&
                esNombre(at(m_i + 1))) {
                int j = m_i + 2;
                while (j < m_p.size() &&
                       !QStringList({"{", ";", "(", ")", "=", ",", ">"}).contains(m_p.at(j).texto))
                    ++j;
                if (at(j) == "{") {
                    const QString local = prefijo + at(m_i + 1);
                    const bool esStruct = t != "class";
                    const bool base = conBase(m_p.mid(m_i, j - m_i), 0);
                    m_i = j + 1;
                    clase(local, esStruct, esStruct && !base);
                    continue;
                }
            }
            nivel += (t == "{") - (t == "}");
            ++m_i;
            if (nivel == 0)
                return;
        }
    }

    // Past one of Qt's declaration macros (Q_OBJECT, Q_PROPERTY(...), Q_DECLARE_METATYPE(...)),
    // which end in no semicolon.
    bool saltarMacro()
    {
        const QString t = at(m_i);
        if (!t.startsWith("Q_") || t != t.toUpper())
            return false;
        ++m_i;
        if (at(m_i) == "(")
            saltarPar("(", ")");
        return true;
    }

    // Where the head of a class definition starts in `d` (the key word), or -1.
    static int claveClase(const QVector<Pieza> &d)
    {
        int k = 0;
        if (k < d.size() && d.at(k).texto == "template") {
            int nivel = 0;
            for (++k; k < d.size(); ++k) {
                nivel += (d.at(k).texto == "<") - (d.at(k).texto == ">");
                if (nivel == 0)
                    break;
            }
            ++k;
        }
        if (k < d.size() &&
            (d.at(k).texto == "class" || d.at(k).texto == "struct" || d.at(k).texto == "union")) {
            for (int j = k; j < d.size(); ++j)
                if (d.at(j).texto == "(" || d.at(j).texto == "=")
                    return -1;
            return k;
        }
        return -1;
    }

    // The name a class head gives: the first name after the key word that is
    // no attribute or `final`.
    static QString nombreClase(const QVector<Pieza> &d, int k)
    {
        for (int j = k + 1; j < d.size(); ++j) {
            const QString &t = d.at(j).texto;
            if (t == ":" || t == "{")
                break;
            if (t == "[") {
                while (j < d.size() && d.at(j).texto != "]")
                    ++j;
                ++j;
                continue;
            }
            if (t == "alignas")
                continue;
            if (esNombre(t) && t != "final")
                return t;
        }
        return QString();
    }

    // Tokens of one declaration up to `;`, `{` or `}` at its own level; a brace
    // inside parentheses or brackets (a default argument, a lambda) is skipped.
    QVector<Pieza> declaracion()
    {
        QVector<Pieza> d;
        int parentesis = 0;
        while (m_i < m_p.size()) {
            const QString &t = m_p.at(m_i).texto;
            if (parentesis == 0 && (t == ";" || t == "{" || t == "}"))
                break;
            if (t == "{") {
                saltarPar("{", "}");
                d.append({"{}", m_p.at(m_i - 1).linea});
                continue;
            }
            parentesis += (t == "(" || t == "[") - (t == ")" || t == "]");
            d.append(m_p.at(m_i++));
        }
        return d;
    }

    static bool contiene(const QVector<Pieza> &d, const QString &t)
    {
        for (const Pieza &p : d)
            if (p.texto == t)
                return true;
        return false;
    }

    // Whether `t` stands in `d` outside parentheses and brackets.
    static bool contieneArriba(const QVector<Pieza> &d, const QString &t)
    {
        int nivel = 0;
        for (const Pieza &p : d) {
            nivel += (p.texto == "(" || p.texto == "[") - (p.texto == ")" || p.texto == "]");
            if (nivel == 0 && p.texto == t)
                return true;
        }
        return false;
    }

    // A namespace's (or the file's) declarations up to its closing brace.
    void espacio(const QString &prefijo)
    {
        while (m_i < m_p.size()) {
            if (saltarMacro())
                continue;
            QVector<Pieza> d = declaracion();
            const QString t = at(m_i);
            if (t == "}") {
                ++m_i;
                return;
            }
            if (t == ";") {
                ++m_i;
                continue;
            }
            if (t != "{")
                return;
            int k = 0;
            while (k < d.size() && d.at(k).texto == "inline")
                ++k;
            if (k < d.size() && d.at(k).texto == "namespace") {
                QString nombre;
                for (int j = k + 1; j < d.size(); ++j)
                    nombre += d.at(j).texto;
                ++m_i;
                espacio(prefijo + (nombre.isEmpty() ? QString() : nombre + "::"));
            } else if (!d.isEmpty() && d.first().texto == "extern") {
                ++m_i;
                espacio(prefijo);
            } else if (const int c = claveClase(d); c >= 0) {
                ++m_i;
                const QString nombre = nombreClase(d, c);
                clase(prefijo + (nombre.isEmpty() ? QString("(anónima)") : nombre),
                      d.at(c).texto != "class", d.at(c).texto != "class" && !conBase(d, c));
                declaracion();
                ++m_i;
            } else if (!contiene(d, ")") || (contieneArriba(d, "=") && !contiene(d, "operator"))) {
                // An initializer the declaration goes on after.
                saltarPar("{", "}");
                declaracion();
                if (at(m_i) == ";")
                    ++m_i;
            } else {
                saltarCuerpo(prefijo);
                if (at(m_i) == ";")
                    ++m_i;
            }
        }
    }

    // A class's members up to its closing brace, `publico` the access they
    // start with. Its public data counts unless it is a record: a struct with
    // no base, nothing virtual and no data kept from its users.
    void clase(const QString &nombre, bool publico, bool puedeSerRegistro)
    {
        m_clases << nombre;
        QVector<Hallazgo> publicos;
        bool registro = puedeSerRegistro;
        const auto terminar = [&] {
            if (!registro)
                m_hallazgos += publicos;
        };
        const auto miembro = [&](const QVector<Pieza> &d) {
            const QVector<Hallazgo> datos = nombresDatos(nombre, d);
            if (publico)
                publicos += datos;
            else if (!datos.isEmpty())
                registro = false;
            if (contiene(d, "virtual") || contiene(d, "override"))
                registro = false;
        };
        while (m_i < m_p.size()) {
            // Access labels and Qt's macros, which end in no semicolon.
            const QString t0 = at(m_i);
            if ((t0 == "public" || t0 == "protected" || t0 == "private") &&
                (at(m_i + 1) == ":" || at(m_i + 2) == ":")) {
                publico = t0 == "public";
                m_i += at(m_i + 1) == ":" ? 2 : 3;
                continue;
            }
            if ((t0 == "Q_SIGNALS" || t0 == "signals") && at(m_i + 1) == ":") {
                publico = true;
                m_i += 2;
                continue;
            }
            if (t0 == "Q_OBJECT")
                registro = false;
            if (saltarMacro())
                continue;

            QVector<Pieza> d = declaracion();
            const QString t = at(m_i);
            if (t == "}") {
                ++m_i;
                terminar();
                return;
            }
            if (t == ";") {
                ++m_i;
                miembro(d);
                continue;
            }
            if (t != "{") {
                terminar();
                return;
            }
            if (!d.isEmpty() && d.first().texto == "enum") {
                saltarPar("{", "}");
                QVector<Pieza> resto = declaracion();
                ++m_i;
                if (!resto.isEmpty()) {
                    resto.prepend({"int", 0});
                    miembro(resto);
                }
            } else if (const int c = claveClase(d); c >= 0) {
                ++m_i;
                const QString interna = nombreClase(d, c);
                if (interna.isEmpty())
                    clase(nombre, publico, registro); // an anonymous union's members are ours
                else
                    clase(nombre + "::" + interna, d.at(c).texto != "class",
                          d.at(c).texto != "class" && !conBase(d, c));
                QVector<Pieza> resto = declaracion();
                ++m_i;
                if (!resto.isEmpty()) {
                    resto.prepend({interna.isEmpty() ? QString("int") : interna, 0});
                    miembro(resto);
                }
            } else if (esFuncion(d)) {
                if (contiene(d, "virtual") || contiene(d, "override"))
                    registro = false;
                cuerpo(d, nombre + "::");
            } else {
                // A brace initializer; the declaration goes on to its semicolon.
                saltarPar("{", "}");
                d.append({"{}", 0});
                d += declaracion();
                ++m_i;
                miembro(d);
            }
        }
        terminar();
    }

    // Whether a class head names a base (`class A : public B`).
    static bool conBase(const QVector<Pieza> &d, int k)
    {
        for (int j = k + 1; j < d.size(); ++j)
            if (d.at(j).texto == ":")
                return true;
        return false;
    }

    // Past a member function's body, and its constructor initializers.
    void cuerpo(QVector<Pieza> d, const QString &prefijo)
    {
        bool inicializadores = false;
        int parentesis = 0;
        for (const Pieza &p : d) {
            parentesis += (p.texto == "(") - (p.texto == ")");
            if (parentesis == 0 && p.texto == ":")
                inicializadores = true;
        }
        // A brace after a member's name initializes it (`m_x{a}`); after a
        // parameter list or an initializer's parenthesis it opens the body.
        while (inicializadores && !d.isEmpty() && esNombre(d.last().texto)) {
            saltarPar("{", "}");
            if (at(m_i) != ",")
                break;
            d = declaracion();
        }
        if (at(m_i) == "{")
            saltarCuerpo(prefijo);
    }

    // Whether a member declaration names a function: a parameter list at the
    // top level before any initializer, not a pointer declarator `(*f)`.
    static bool esFuncion(const QVector<Pieza> &d)
    {
        int angulos = 0;
        for (int k = 0; k < d.size(); ++k) {
            const QString &t = d.at(k).texto;
            if (t == "operator")
                return true;
            if (t == "=" || t == "{}" || (t == ":" && angulos == 0))
                return false;
            if (t == "<")
                ++angulos;
            else if (t == ">")
                --angulos;
            else if (t == "[") {
                while (k < d.size() && d.at(k).texto != "]")
                    ++k;
            } else if (t == "(") {
                const QString antes = k > 0 ? d.at(k - 1).texto : QString();
                if (antes == "decltype" || antes == "alignas" || antes == "__attribute__") {
                    int nivel = 0;
                    for (; k < d.size(); ++k) {
                        nivel += (d.at(k).texto == "(") - (d.at(k).texto == ")");
                        if (nivel == 0)
                            break;
                    }
                    continue;
                }
                if (angulos > 0)
                    continue;
                const QString despues = k + 1 < d.size() ? d.at(k + 1).texto : QString();
                return despues != "*" && despues != "&";
            }
        }
        return false;
    }

    // The members a declaration of `clase` declares when it declares data.
    static QVector<Hallazgo> nombresDatos(const QString &clase, const QVector<Pieza> &d)
    {
        QVector<Hallazgo> r;
        if (d.isEmpty())
            return r;
        static const QSet<QString> sinDatos = {"using",    "typedef", "friend",   "static_assert",
                                               "template", "enum",    "namespace"};
        if (sinDatos.contains(d.first().texto))
            return r;
        if (contiene(d, "static") || contiene(d, "thread_local") || esFuncion(d))
            return r;
        if ((d.first().texto == "class" || d.first().texto == "struct" ||
             d.first().texto == "union") &&
            d.size() <= 2)
            return r; // a declaration of a type
        static const QSet<QString> calificadores = {"const", "volatile", "mutable", "final"};
        QString ultimo;
        int linea = d.first().linea;
        int angulos = 0, parentesis = 0;
        bool enNombre = true;
        QString previo;
        const auto anotar = [&] {
            if (!ultimo.isEmpty())
                r.append({clase + "::" + ultimo, linea});
            ultimo.clear();
        };
        for (const Pieza &p : d) {
            const QString &t = p.texto;
            if (enNombre && parentesis == 1 && esNombre(t) && (previo == "*" || previo == "&"))
                ultimo = t; // a pointer to a function or an array: `void (*f)(int)`
            previo = t;
            if (t == "(" || t == "[")
                ++parentesis;
            else if (t == ")" || t == "]")
                --parentesis;
            else if (parentesis == 0 && t == "<" && enNombre)
                ++angulos;
            else if (parentesis == 0 && t == ">" && enNombre)
                --angulos;
            else if (parentesis == 0 && angulos == 0 && t == ",") {
                anotar();
                enNombre = true;
            } else if (enNombre && parentesis == 0 && angulos == 0 &&
                       (t == "=" || t == "{}" || t == ":")) {
                enNombre = false;
            } else if (enNombre && parentesis == 0 && angulos == 0 && esNombre(t) &&
                       !calificadores.contains(t)) {
                ultimo = t;
                linea = p.linea;
            }
            if (enNombre && parentesis == 1 && t == "[")
                enNombre = false;
        }
        anotar();
        return r;
    }
};

// The sources of the program, relative to its folder.
QStringList fuentes()
{
    QStringList r;
    QDirIterator it(CLINARA_FUENTES, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(CLINARA_FUENTES).relativeFilePath(it.next());
    r.sort();
    return r;
}

QStringList datosPublicos(const QString &fuente)
{
    QStringList r;
    for (const Hallazgo &h : LectorClases(fuente).datosPublicos())
        r << h.miembro;
    return r;
}

} // namespace

class TstDatosPrivados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reader sees a public data member in each way a class may declare
    // one, and passes over functions, types, statics and private members.
    void lector_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QStringList>("datos");

        QTest::newRow("clase sin datos públicos")
            << "namespace a { class V : public QWidget { Q_OBJECT\n"
               "Q_PROPERTY(int x READ x)\npublic:\n explicit V(QWidget *p = nullptr);\n"
               " ~V() override;\n int x() const { return m_x; }\n"
               " static int cuenta;\n static constexpr int kMax = 3;\n"
               " inline static QString texto = \"a;b\";\n using Lista = QList<int>;\n"
               " friend class W;\n enum Modo { A, B };\n enum class Otro : int { C };\n"
               " bool operator==(const V &o) const;\n"
               " template <typename T> T valor() const { return T{}; }\n"
               " Q_INVOKABLE void f(std::function<void(int)> g = {});\n"
               " V(int a, int b) : QWidget(nullptr), m_x{a}, m_y(b) { if (a) { f(); } }\n"
               "Q_SIGNALS:\n void cambio(int);\npublic Q_SLOTS:\n void g();\n"
               "protected:\n int m_p = 0;\nprivate:\n int m_x = 0, m_y = 0;\n"
               " QList<QPair<int, int>> m_l{{1, 2}};\n std::function<void()> m_f = [] { };\n"
               " // public: int comentario;\n /* int otro; */\n"
               " const char *m_s = \"public: int cadena;\";\n}; }"
            << QStringList();
        QTest::newRow("campo de una clase")
            << "class V { public: V(); QLabel *etiqueta = nullptr; };"
            << QStringList{"V::etiqueta"};
        QTest::newRow("campo de una ventana")
            << "namespace v { struct W : QWidget { QLabel *etiqueta; }; }"
            << QStringList{"v::W::etiqueta"};
        QTest::newRow("registro con funciones")
            << "namespace b { struct R { int a, b[3] = {}; QMap<int, QString> m{}; "
               "int c : 4; const QString &r; bool operator<(const R &) const; "
               "int suma() const { return a + c; } enum E { X, Y } e; }; }"
            << QStringList();
        QTest::newRow("campo tras un enum")
            << "class C { public: enum Modo { A, B } modo = A; };" << QStringList{"C::modo"};
        QTest::newRow("struct con datos ocultos o virtual")
            << "struct O { int visible; private: int m_oculto; };\n"
               "struct P { virtual ~P(); int v; };\nstruct Q { Q_OBJECT public: int q; };"
            << QStringList{"O::visible", "P::v", "Q::q"};
        QTest::newRow("tras privado vuelve a público")
            << "class V { int m_a; public: void f(); std::function<bool(int, int)> g; "
               "void (*h)(int) = nullptr; int a, b[2]{}, c : 3; const QString &r; };"
            << QStringList{"V::g", "V::h", "V::a", "V::b", "V::c", "V::r"};
        QTest::newRow("clase interna y plantilla")
            << "template <typename T> class E { public: class I { public: T v; }; T *p{}; };\n"
               "void libre() { class Local { public: int z; }; }\nint global = 3;\n"
               "bool E::operator==(const E &o) const { return true; }\n"
               "[[noreturn]] void f(int a = 0) { }\nclass Tras { public: int t; };"
            << QStringList{"E::I::v", "E::p", "Local::z", "Tras::t"};
        QTest::newRow("cadena en bruto y preprocesador")
            << "#define X(a) \\\n  class a { public: int q; };\n"
               "const char *k = R\"(class F { public: int f; };)\";\n"
               "class G { public: int g; };"
            << QStringList{"G::g"};
        QTest::newRow("unión anónima y declarador tras el cuerpo")
            << "class U { public: union { int i; float f; }; struct { int x; } punto; "
               "private: class P { public: int y; } m_p; };"
            << QStringList{"U::i", "U::f", "U::x", "U::P::y", "U::punto"};
    }
    void lector()
    {
        QFETCH(QString, fuente);
        QFETCH(QStringList, datos);
        QCOMPARE(datosPublicos(fuente), datos);
    }

    // No class of the program but a record has public data.
    void programa()
    {
        const QStringList archivos = fuentes();
        QVERIFY(archivos.contains("ui/Colores.h"));
        // A line opening a class the reader must have gone through: were it
        // to lose its place in a file, it would miss the classes after.
        static const QRegularExpression cabeza(
            R"(^\s*(?:template\s*<.*>\s*)?(?:class|struct)\s+(\w+)[^;()]*$)",
            QRegularExpression::MultilineOption);
        QStringList publicos, perdidas;
        QSet<QString> excepcionesVistas;
        for (const QString &archivo : archivos) {
            QFile f(QDir(CLINARA_FUENTES).filePath(archivo));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(archivo));
            const QString fuente = QString::fromUtf8(f.readAll());
            LectorClases lector(fuente);
            for (const Hallazgo &h : lector.datosPublicos()) {
                const QString clase = h.miembro.section("::", 0, -2);
                if (kExcepciones.contains(clase))
                    excepcionesVistas << clase;
                else
                    publicos << QString("%1:%2: %3").arg(archivo).arg(h.linea).arg(h.miembro);
            }
            QSet<QString> leidas;
            for (const QString &c : lector.clases())
                leidas << c.section("::", -1);
            for (auto it = cabeza.globalMatch(fuente); it.hasNext();) {
                const QString nombre = it.next().captured(1);
                if (!leidas.contains(nombre))
                    perdidas << archivo + ": " + nombre;
            }
        }
        QVERIFY2(perdidas.isEmpty(), qPrintable(perdidas.join(", ")));
        QVERIFY2(publicos.isEmpty(), qPrintable("\n" + publicos.join('\n')));
        // An exception that no longer holds leaves the list.
        QCOMPARE(kExcepciones - excepcionesVistas, QSet<QString>());
    }
};

QTEST_MAIN(TstDatosPrivados)
#include "tst_datosprivados.moc"
