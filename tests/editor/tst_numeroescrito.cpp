#include "app/Programa.h"
#include "core/EvaluadorCalculo.h"
#include "core/Regional.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/EstadoAlmacen.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/ArreglosCampos.h"
#include "documents/PaginaCampos.h"
#include "documents/VerificarEntrada.h"
#include "documents/VistaGuardada.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/Campo.h"
#include "structures/PruebasConfiguracion.h"
#include "structures/TablaDatos.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <utility>

using namespace documents;
using editor::APLwDocumentos;

namespace
{

// One number a person writes, and what each road makes of it by the one
// rule: a lone "." before three digits groups thousands, any other "." is
// the decimal point, as "," is; a number field holds the whole number
// (halves to the even neighbour).
struct Escrito {
    const char *texto;
    double entero;   // what a number field holds of it
    double tecleado; // what a number box holds of it typed key by key ("-" is no key of it)
    double doble;    // a short text or a list item holding it, times 2
};

const Escrito kEscritos[] = {
    {"1.500", 1500, 1500, 3000},
    {"1.234,5", 1234, 1234, 2469},
    {"12.5", 12, 12, 25},
    {"12,5", 12, 12, 25},
    {"37,5", 38, 38, 75},
    {"-3", -3, 3, -6},
    {".5", 0, 0, 1},
};

const QString kLargo = "Largo (-2.147.483.648 a 2.147.483.647)";
const QString kByte = "Byte (0 a 255)";
const QString kEntero = "Entero (-32.768 a 32.767 )";
// A list fed by the decimal column of table Dosis.
const QString kConsultaDosis = "SELECT Valor FROM Dosis ORDER BY Valor;ZUV Datos";

// The items of the fixed list: every text the rows write.
QString itemsLista()
{
    QStringList items;
    for (const Escrito &e : kEscritos)
        items << QString::fromUtf8(e.texto);
    return items.join(';');
}

// "1500" as a field of format "#.##0" shows it: "1.500", "-3", "0".
QString conMiles(double valor)
{
    if (valor == 0)
        return QStringLiteral("0");
    QString d = QString::number(qint64(std::fabs(valor)));
    for (int i = int(d.size()) - 3; i > 0; i -= 3)
        d.insert(i, '.');
    return (valor < 0 ? "-" : "") + d;
}

// A calculated result as the field shows it without a format: "308,5".
QString resultado(double valor)
{
    return QString::number(valor, 'g', 15).replace('.', ',');
}

} // namespace

// A number a person writes, on every road that takes one, read by one rule:
// typed or pasted into a number box on a shown entry, read by a formula from a
// short text and a fixed list, carried by a template, a field's default on the
// entry page and on the structures window's design page with its "Guardar",
// and a structure file taken by "Importar documento". Then the size of a
// number box, which bounds the whole number and not the decimals that round it,
// and a template's number made whole, whose refusal at "Guardar" says why.
class TstNumeroEscrito : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_raiz;
    std::function<int(QDialog &)> m_errores;

    // Structure "Escrito": a short text tA, a fixed list lA holding every
    // text, a number nA of `tamano` shown "#.##0", and the calculated fields
    // cT [tA]*2, cL [lA]*2 and cN [nA]/4; `predeterminado` is nA's default.
    // With `consulta`, then a list lB fed by that query and cB [lB]*2.
    bool estructura(const QString &tamano = kLargo, const QString &predeterminado = QString(),
                    const QString &formato = "#.##0", const QString &consulta = QString())
    {
        struct Fila {
            const char *campo, *objeto;
            QString tamano, formato, datos;
        };
        QVector<Fila> filas = {
            {"tA", "TXTCT", "50", "", "ZUV5¶¶"},
            {"lA", "LSTDO", "", "", "ZUV5¶¶" + itemsLista()},
            {"nA", "NUMER", tamano, formato, "ZUV5¶" + predeterminado + "¶"},
            {"cT", "CPOCA", "", "", "ZUV5¶¶[tA]*2"},
            {"cL", "CPOCA", "", "", "ZUV5¶¶[lA]*2"},
            {"cN", "CPOCA", "", "", "ZUV5¶¶[nA]/4"},
        };
        if (!consulta.isEmpty())
            filas << Fila{"lB", "LSTBD", "", "", "ZUV5¶¶" + consulta}
                  << Fila{"cB", "CPOCA", "", "", "ZUV5¶¶[lB]*2"};
        // The data tables first: their rows name the entries.
        if (!m_clinica->ejecutar("DROP TABLE IF EXISTS Escrito") ||
            !m_clinica->ejecutar("DROP TABLE IF EXISTS Importado") ||
            !m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD") ||
            !m_clinica->ejecutar("DELETE FROM EstructuraDocumentos") ||
            !m_clinica->ejecutar("DELETE FROM DocumentosC") ||
            !m_clinica->ejecutar("DELETE FROM Documentos") ||
            !m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
                {"Escrito", "Escrito", true}))
            return false;
        QVector<structures::CampoRegistro> columnas;
        int orden = 0;
        for (const Fila &f : filas) {
            ++orden;
            if (!m_clinica->ejecutar(
                    "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                    "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, "
                    "Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {"Escrito", orden, f.campo, QString("Título ") + f.campo, f.objeto, "1",
                     QString::number(1 + 1.5 * orden), "8", "1", f.formato, f.tamano, f.datos, "0",
                     true}))
                return false;
            structures::CampoRegistro c;
            c.Campo = f.campo;
            c.Objeto = f.objeto;
            c.Tamano = f.tamano;
            columnas << c;
        }
        data::Conexion c(m_clinica->cadenaDatos());
        const structures::SentenciaTabla s =
            structures::sentenciaCrearTabla(c, "Escrito", columnas);
        return c.abierta() && s.ok && c.ejecutar(s.sql).ok;
    }

    // A new entry of patient "77" on "Escrito", as the program opens it (with
    // `plantilla`, its template), shown and active.
    static APLwDocumentos *entrada(const QString &plantilla = QString())
    {
        return entrada_programa::entradaNueva("Escrito", "77", "Ana Pérez", plantilla);
    }

    // Element `i` of array `a` of the entry's page.
    template <typename T = QWidget> static T *de(APLwDocumentos &w, Arreglo a, int i)
    {
        return w.pagina(1)->control<T>(a, i);
    }

    QVariant guardado(const QString &columna) const
    {
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT " + columna + " FROM Escrito");
        return r.ok && r.filas.size() == 1 ? r.valor(0, columna) : QVariant("<sin fila>");
    }

    // The default the store keeps for field `campo`: the middle part of its Datos.
    QString predeterminadoGuardado(const QString &documento, const QString &campo) const
    {
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT Datos FROM EstructuraDocumentosD WHERE Documento = ? AND Campo = ?",
            {documento, campo});
        return r.ok && r.filas.size() == 1 ? r.filas.first().value(0).toString().section("¶", 1, 1)
                                           : QString("<sin fila>");
    }

    // Stores the entry with its "Guardar" button; true when it was stored.
    static bool guardar(APLwDocumentos &w)
    {
        clicComoPersona(control<ui::BotonPlano>(w, "BotonGuardar"));
        return w.estado().ZUVDOCvFormDatosProceso == 2;
    }

    // On entry `w`: `item` picked from lB's list, which then shows it, and
    // cB's "=" pressed, which then shows `doble`.
    static void elegirYDuplicar(APLwDocumentos &w, const QString &item, const QString &doble)
    {
        clicComoPersona(de(w, Arreglo::LSTbtn, 7));
        clicEnLista(w, item);
        QCOMPARE(de<QLineEdit>(w, Arreglo::LST, 7)->text(), item);
        clicComoPersona(de(w, Arreglo::CALbtn, 8));
        QCOMPARE(de<QLineEdit>(w, Arreglo::CAL, 8)->text(), doble);
    }

    // Types `texto` into box `e` after a click at its centre, then leaves it with Tab.
    static void teclear(QLineEdit *e, const QString &texto)
    {
        clicComoPersona(e);
        QTRY_VERIFY(e->hasFocus());
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        QVERIFY(!e->hasFocus());
    }

    static void filas()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("entero");
        QTest::addColumn<double>("tecleado");
        QTest::addColumn<double>("doble");
        for (const Escrito &e : kEscritos)
            QTest::newRow(e.texto)
                << QString::fromUtf8(e.texto) << e.entero << e.tecleado << e.doble;
    }

    // "Importar documento" in `w` of a structure file "Importado" whose number
    // field nB, of `tamano`, has `predeterminado` as its default; the messages
    // it gave go to `mensajes`.
    bool importarArchivo(structures::APLwDocumentosAdmin &w, const QString &tamano,
                         const QString &predeterminado, QStringList *mensajes)
    {
        const QString archivo = m_raiz.filePath("importado.mvvdcc");
        const QString campo =
            "nB¶Número¶NUMER¶1¶1¶5¶1¶#.##0¶" + tamano + "¶" + predeterminado + "¶¶False¶True";
        if (!data::Texto::escribirLineas(archivo, {"Importado", "Importado", campo, "[SQL]", ""},
                                         data::Texto::Respaldo::Rechazar)
                 .ok)
            return false;
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.mensajes.clear();
        clicComoPersona(control(w, "BotonOpciones"));
        p.archivos.enqueue(archivo);
        clicComoPersona(control(w, "BotonOpcionesMenuBTN(1)"));
        *mensajes = p.textos();
        return p.archivos.isEmpty();
    }

    // The structures window, shown, active and open on "Escrito".
    static std::unique_ptr<structures::APLwDocumentosAdmin> ventanaEstructuras()
    {
        auto w = std::make_unique<structures::APLwDocumentosAdmin>();
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        w->proFormDatos_Mostrar("Documento", "Escrito");
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(m_clinica->agregarPaciente("77", "Ana Pérez", "123"));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE Dosis (Valor NUMERIC(12, 3))"));
        m_errores = m_clinica->plataforma()->alEjecutar;
        m_clinica->plataforma()->alEjecutar = [this](QDialog &d) {
            return d.objectName() == "APLwDocumentosGuardar"
                       ? entrada_programa::confirmarGuardados(d)
                       : (m_errores ? m_errores(d) : int(QDialog::Rejected));
        };
    }

    void init()
    {
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2026, 12, 11), m_raiz.path()));
        data::sesion().ZUVGLvPermisoConfiguracionAcceso = true;
        m_clinica->plataforma()->momento = QDateTime(QDate(2026, 12, 11), QTime(8, 49, 8));
        m_clinica->plataforma()->mensajes.clear();
    }

    void cleanup() { QVERIFY(entrada_programa::cerrarEditores()); }

    void cajaNumero_data() { filas(); }

    // Typed key by key into the number box of a shown entry, and pasted into
    // it: what it shows once left, what the store keeps and the view shows.
    void cajaNumero()
    {
        QFETCH(QString, texto);
        QFETCH(double, entero);
        QFETCH(double, tecleado);
        QVERIFY(estructura());
        for (const bool pegado : {false, true}) {
            APLwDocumentos *w = entrada();
            QVERIFY(w);
            auto *e = de<QLineEdit>(*w, Arreglo::NUM, 3);
            QVERIFY(e);
            const double valor = pegado ? entero : tecleado;
            if (pegado) {
                QApplication::clipboard()->setText(texto);
                clicComoPersona(e);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                QCOMPARE(e->text(), texto);
                QTest::keyClick(e, Qt::Key_Tab);
            } else {
                teclear(e, texto);
            }
            QCOMPARE(e->text(), conMiles(valor));
            QVERIFY2(guardar(*w), qPrintable(m_clinica->plataforma()->textos().join('\n')));
            QCOMPARE(guardado("nA").toDouble(), valor);
            const auto *vista = de<QPlainTextEdit>(*w, Arreglo::VIEW, 3);
            QVERIFY(vista);
            QCOMPARE(vista->toPlainText(), conMiles(valor));
            QVERIFY(entrada_programa::cerrarEditores());
            QVERIFY(estructura());
        }
    }

    void formula_data() { filas(); }

    // The text typed into the short text, the same text picked from the fixed
    // list and typed into the number: each "=" reads the field's value by the
    // one rule, and the store keeps those results.
    void formula()
    {
        QFETCH(QString, texto);
        QFETCH(double, tecleado);
        QFETCH(double, doble);
        QVERIFY(estructura());
        APLwDocumentos *w = entrada();
        QVERIFY(w);
        auto *t = de<QLineEdit>(*w, Arreglo::TXT, 1);
        QVERIFY(t);
        clicComoPersona(t);
        QTest::keyClicks(t, texto);
        QCOMPARE(t->text(), texto);

        clicComoPersona(de(*w, Arreglo::LSTbtn, 2));
        clicEnLista(*w, texto);
        QCOMPARE(de<QLineEdit>(*w, Arreglo::LST, 2)->text(), texto);

        teclear(de<QLineEdit>(*w, Arreglo::NUM, 3), texto);

        const double cuarto = tecleado / 4;
        const std::pair<int, double> calculos[] = {{4, doble}, {5, doble}, {6, cuarto}};
        for (const auto &[i, valor] : calculos) {
            clicComoPersona(de(*w, Arreglo::CALbtn, i));
            QCOMPARE(de<QLineEdit>(*w, Arreglo::CAL, i)->text(), resultado(valor));
        }
        QVERIFY2(guardar(*w), qPrintable(m_clinica->plataforma()->textos().join('\n')));
        QCOMPARE(guardado("cT").toString(), resultado(doble));
        QCOMPARE(guardado("cL").toString(), resultado(doble));
        QCOMPARE(guardado("cN").toString(), resultado(cuarto));
    }

    void plantilla_data() { filas(); }

    // A template carrying nA's value, on a new entry started with it.
    void plantilla()
    {
        QFETCH(QString, texto);
        QFETCH(double, entero);
        QVERIFY(estructura());
        QVERIFY(data::Texto::escribirLineas(data::sesion().ZUVGLvCarpetaPlantillas + "P.mvvpdc",
                                            {"Escrito", "[nA]", texto},
                                            data::Texto::Respaldo::Rechazar)
                    .ok);
        APLwDocumentos *w = entrada("P");
        QVERIFY(w);
        QCOMPARE(de<QLineEdit>(*w, Arreglo::NUM, 3)->text(), conMiles(entero));
        clicComoPersona(de(*w, Arreglo::CALbtn, 6));
        QCOMPARE(de<QLineEdit>(*w, Arreglo::CAL, 6)->text(), resultado(entero / 4));
        QVERIFY2(guardar(*w), qPrintable(m_clinica->plataforma()->textos().join('\n')));
        QCOMPARE(guardado("nA").toDouble(), entero);
    }

    void predeterminado_data() { filas(); }

    // nA's default, stored as written, on a new entry.
    void predeterminado()
    {
        QFETCH(QString, texto);
        QFETCH(double, entero);
        QVERIFY(estructura(kLargo, texto));
        APLwDocumentos *w = entrada();
        QVERIFY(w);
        QCOMPARE(de<QLineEdit>(*w, Arreglo::NUM, 3)->text(), conMiles(entero));
        QVERIFY2(guardar(*w), qPrintable(m_clinica->plataforma()->textos().join('\n')));
        QCOMPARE(guardado("nA").toDouble(), entero);
    }

    void paginaDeDiseno_data() { filas(); }

    // The structures window's design page: nA's stored default as it shows
    // it, and "Guardar" keeping what it shows; then the text typed into its
    // box and saved again.
    void paginaDeDiseno()
    {
        QFETCH(QString, texto);
        QFETCH(double, entero);
        QFETCH(double, tecleado);
        QVERIFY(estructura(kLargo, texto));
        auto w = ventanaEstructuras();
        QVERIFY(w);
        auto *e = control<QLineEdit>(*w, "DocumentoOBJ_NUM(3)");
        QVERIFY(e);
        QCOMPARE(e->text(), conMiles(entero));
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.mensajes.clear();
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(p.textos(), QStringList());
        QCOMPARE(predeterminadoGuardado("Escrito", "nA"), QString::number(entero));

        e = control<QLineEdit>(*w, "DocumentoOBJ_NUM(3)");
        QVERIFY(e);
        teclear(e, texto);
        QCOMPARE(e->text(), conMiles(tecleado));
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(p.textos(), QStringList());
        QCOMPARE(predeterminadoGuardado("Escrito", "nA"), QString::number(tecleado));
    }

    void importar_data() { filas(); }

    // A structure file whose number field has the text as its default:
    // "Importar documento" takes it, the design page shows the number, and
    // the first "Guardar" keeps it.
    void importar()
    {
        QFETCH(QString, texto);
        QFETCH(double, entero);
        QVERIFY(estructura());
        auto w = ventanaEstructuras();
        QVERIFY(w);
        QStringList mensajes;
        QVERIFY(importarArchivo(*w, kLargo, texto, &mensajes));
        QCOMPARE(mensajes, QStringList());
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        auto *e = control<QLineEdit>(*w, "DocumentoOBJ_NUM(1)");
        QVERIFY(e);
        QCOMPARE(e->text(), conMiles(entero));
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Si);
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(predeterminadoGuardado("Importado", "nB"), QString::number(entero));
    }

    // A default that no column of its size holds is refused at the import,
    // saying why.
    void importarFueraDelTamano()
    {
        QVERIFY(estructura());
        auto w = ventanaEstructuras();
        QVERIFY(w);
        QStringList mensajes;
        QVERIFY(importarArchivo(*w, kByte, "1.500", &mensajes));
        QCOMPARE(mensajes,
                 QStringList{"El archivo 'importado.mvvdcc' no es una estructura de documento "
                             "válida (línea 3): el campo 'Número' (nB) tiene un valor "
                             "predeterminado que no cabe en su tamaño (Byte (0 a 255))"});
    }

    void listaDeConsulta_data()
    {
        QTest::addColumn<double>("valor"); // what the table keeps
        QTest::addColumn<QString>("item"); // the list's item
        QTest::addColumn<QString>("doble");
        QTest::newRow("tres decimales") << 1.234 << "1,234"
                                        << "2,468";
        QTest::newRow("menos de uno") << 0.5 << "0,5"
                                      << "1";
        QTest::newRow("miles y decimales") << 1234.5 << "1234,5"
                                           << "2469";
        QTest::newRow("entero") << 2500.0 << "2500"
                                << "5000";
        QTest::newRow("negativo") << -3.25 << "-3,25"
                                  << "-6,5";
    }

    // A list fed by a query over a decimal column: its items are the store's
    // numbers written as the program writes a number, so the item shown, the
    // formula reading the item picked, the entry stored and the default the
    // design page keeps all stand for the number the table holds ("1.234"
    // would be read as a person writes it: 1234).
    void listaDeConsulta()
    {
        QFETCH(double, valor);
        QFETCH(QString, item);
        QFETCH(QString, doble);
        QVERIFY(estructura(kLargo, QString(), "#.##0", kConsultaDosis));
        QVERIFY(m_clinica->ejecutar("DELETE FROM Dosis"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO Dosis (Valor) VALUES (?)", {valor}));

        // The entry page: picked, read by "=", stored and viewed.
        APLwDocumentos *w = entrada();
        QVERIFY(w);
        elegirYDuplicar(*w, item, doble);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(guardar(*w), qPrintable(m_clinica->plataforma()->textos().join('\n')));
        QCOMPARE(guardado("lB").toString(), item);
        const auto *vista = de<QPlainTextEdit>(*w, Arreglo::VIEW, 7);
        QVERIFY(vista);
        QCOMPARE(vista->toPlainText(), item);
        QVERIFY(entrada_programa::cerrarEditores());

        // The design page: the configuration's items, and the one picked kept
        // as the field's default, which a new entry's formula reads.
        QCOMPARE(structures::proPanelCampoCFG_xFN_PruebaBD(true, kConsultaDosis, "Título lB", {}),
                 ";" + item);
        auto d = ventanaEstructuras();
        QVERIFY(d);
        clicComoPersona(control(*d, "DocumentoOBJ_LSTbtn(7)"));
        clicEnLista(*d, item);
        QTest::keyClick(d.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(m_clinica->plataforma()->textos(), QStringList());
        QCOMPARE(predeterminadoGuardado("Escrito", "lB"), item);
        d.reset();
        w = entrada();
        QVERIFY(w);
        QCOMPARE(de<QLineEdit>(*w, Arreglo::LST, 7)->text(), item);
        clicComoPersona(de(*w, Arreglo::CALbtn, 8));
        QCOMPARE(de<QLineEdit>(*w, Arreglo::CAL, 8)->text(), doble);
    }

    void resultadoGuardado_data()
    {
        QTest::addColumn<QString>("texto");     // typed into tA
        QTest::addColumn<QString>("resultado"); // cT's [tA]*2, shown and stored
        QTest::addColumn<QString>("doble");     // cB's [lB]*2 on that item
        QTest::newRow("tres decimales") << "0,617"
                                        << "1,234"
                                        << "2,468";
        QTest::newRow("negativo con tres decimales") << "-0,617"
                                                     << "-1,234"
                                                     << "-2,468";
        QTest::newRow("miles y decimales") << "617,25"
                                           << "1234,5"
                                           << "2469";
        QTest::newRow("menos de uno") << "-0,125"
                                      << "-0,25"
                                      << "-0,5";
        QTest::newRow("entero") << "1,5"
                                << "3"
                                << "6";
    }

    // A calculated result is stored as the program writes a number, so every
    // reader of the stored text takes the same number: a list fed by a query
    // over the result's column shows it and a formula reads the item picked;
    // the entry reopened shows it and prints it ("1.234" would come back as
    // 1234 through the list).
    void resultadoGuardado()
    {
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        QFETCH(QString, doble);
        QVERIFY(estructura(kLargo, QString(), "#.##0", "SELECT cT FROM Escrito;ZUV Datos"));

        APLwDocumentos *w = entrada();
        QVERIFY(w);
        teclear(de<QLineEdit>(*w, Arreglo::TXT, 1), texto);
        clicComoPersona(de(*w, Arreglo::CALbtn, 4));
        QCOMPARE(de<QLineEdit>(*w, Arreglo::CAL, 4)->text(), resultado);
        QVERIFY2(guardar(*w), qPrintable(m_clinica->plataforma()->textos().join('\n')));
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT NoDocumento FROM Documentos");
        QVERIFY(r.ok && r.filas.size() == 1);
        const int numero = r.filas.first().value(0).toInt();
        QVERIFY(entrada_programa::cerrarEditores());

        // A new entry: the list shows the stored result, "=" reads it.
        w = entrada();
        QVERIFY(w);
        elegirYDuplicar(*w, resultado, doble);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(entrada_programa::cerrarEditores());

        // The stored entry reopened and printed; so is one stored before in
        // the C form ("1.234"), which still reads as the program wrote it.
        QCOMPARE(guardado("cT").toString(), resultado);
        const QString antiguo = QString(resultado).replace(',', '.');
        for (const QString &guardadoAntes : {resultado, antiguo}) {
            QVERIFY(m_clinica->ejecutar("UPDATE Escrito SET cT = ?", {guardadoAntes}));
            // The reader the documents pane and the batch print share.
            QCOMPARE(textoValorGuardado("CPOCA", guardado("cT"), QString()), resultado);
            core::ParametrosEditor p;
            p.inProceso = 2;
            p.inPacienteNombre = "Ana Pérez";
            p.inPacienteNoKX = "77";
            p.inDocumentoTitulo = "Escrito";
            p.inDocumentoNombre = "Escrito";
            p.inMOSTRANDO_DocumentoNo = numero;
            w = entrada_programa::abrirEditor(p);
            QVERIFY(w);
            const auto *vista = de<QPlainTextEdit>(*w, Arreglo::VIEW, 4);
            QVERIFY(vista);
            QCOMPARE(vista->toPlainText(), resultado);
            QTemporaryDir trabajos;
            ImpresorasPrueba impresoras(trabajos.path());
            w->proGeneral_Documento_Imprimir(false, false, "Escrito");
            const QStringList palabras =
                textoPdf(impresoras.pdf("A")).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
            QVERIFY2(palabras.contains(resultado), qPrintable(palabras.join(' ')));
            QVERIFY(entrada_programa::cerrarEditores());
        }
    }

    void resultadoDeUnaVersionAnterior_data()
    {
        QTest::addColumn<QString>("guardado"); // cT as an earlier build stored it
        QTest::addColumn<QString>("ofrecido"); // the list's item
        QTest::addColumn<QString>("doble");    // cB's [lB]*2 on that item
        QTest::newRow("tres decimales") << "1.234"
                                        << "1,234"
                                        << "2,468";
        QTest::newRow("negativo con tres decimales") << "-1.234"
                                                     << "-1,234"
                                                     << "-2,468";
        QTest::newRow("miles y decimales") << "1234.5"
                                           << "1234.5"
                                           << "2469";
        QTest::newRow("menos de uno") << "0.25"
                                      << "0.25"
                                      << "0,5";
    }

    // A result an earlier build stored in the C form, in a store this build
    // opens as the program's start does: the list fed by a query over the
    // column offers it as the number it is, and a formula reads that number.
    void resultadoDeUnaVersionAnterior()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, ofrecido);
        QFETCH(QString, doble);
        QVERIFY(estructura(kLargo, QString(), "#.##0", "SELECT cT FROM Escrito;ZUV Datos"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)", {"77", 1}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
            {"77", 1, "Escrito"}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Escrito (NoHistoria, NoDocumento, cT) VALUES (?, ?, ?)",
            {"77", 1, guardado}));
        // The last version whose builds stored results so.
        QVERIFY(m_clinica->ejecutar("DELETE FROM ZUVEsquema"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO ZUVEsquema (Version) VALUES (?)", {5}));
        const data::EstadoAlmacen e = data::Almacen::comprobar(m_clinica->cadenaDatos());
        QVERIFY2(e.permiteIniciar(), qPrintable(e.mensaje));

        APLwDocumentos *w = entrada();
        QVERIFY(w);
        elegirYDuplicar(*w, ofrecido, doble);
        if (QTest::currentTestFailed())
            return;
    }

    void tamanoDeLaCaja_data()
    {
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("tomado"); // what the box keeps of the keys
        QTest::addColumn<double>("valor");   // shown once left, and stored
        QTest::addColumn<QString>("motivo"); // why "Guardar" refuses; "" when it stores
        const auto fila = [](const char *nombre, const QString &tamano, const QString &tecleado,
                             const QString &tomado, double valor, const QString &motivo = {}) {
            QTest::newRow(nombre) << tamano << tecleado << tomado << valor << motivo;
        };
        fila("byte y medio", kByte, "37,5", "37,5", 38);
        fila("byte y medio con punto", kByte, "37.5", "37.5", 38);
        fila("byte par", kByte, "36,5", "36,5", 36);
        fila("byte con decimales largos", kByte, "254,75", "254,75", 255);
        fila("byte que pasaría", kByte, "255,5", "255,", 255);
        fila("entero de cinco cifras y medio", kEntero, "12345,5", "12345,5", 12346);
        fila("entero de cinco cifras con punto", kEntero, "12345.5", "12345.5", 12346);
        fila("entero con miles y decimales", kEntero, "32.766,5", "32.766,5", 32766);
        fila("entero que pasaría", kEntero, "32767,5", "32767,", 32767);
        fila("entero de seis cifras", kEntero, "123456", "12345", 12345);
        // Thousands written with "." into a box too small for them: the digit
        // that completes a group is taken (refused, "1.50" would be left and 2
        // stored for the 1500 written), and "Guardar" refuses, saying why.
        const auto noCabe = [](const QString &valor, const QString &tamano) {
            return "El campo \"Título nA\" tiene \"" + valor +
                   "\", que no cabe en su tamaño: " + tamano + ".";
        };
        fila("byte de mil quinientos", kByte, "1.500", "1.500", 1500, noCabe("1500", kByte));
        fila("byte de dos mil quinientos", kByte, "2.555", "2.555", 2555, noCabe("2555", kByte));
        fila("entero de cien mil", kEntero, "100.000", "100.000", 100000,
             noCabe("100000", kEntero));
    }

    // The size of a number box bounds the whole number: the decimals that
    // round it are typed, and the store keeps the rounded number; a number
    // the size cannot hold is refused, saying why, and nothing is stored.
    void tamanoDeLaCaja()
    {
        QFETCH(QString, tamano);
        QFETCH(QString, tecleado);
        QFETCH(QString, tomado);
        QFETCH(double, valor);
        QFETCH(QString, motivo);
        QVERIFY(estructura(tamano, QString(), ""));
        APLwDocumentos *w = entrada();
        QVERIFY(w);
        auto *e = de<QLineEdit>(*w, Arreglo::NUM, 3);
        clicComoPersona(e);
        e->selectAll();
        QTest::keyClicks(e, tecleado);
        QCOMPARE(e->text(), tomado);
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(e->text(), QString::number(valor));
        m_clinica->plataforma()->mensajes.clear();
        QCOMPARE(guardar(*w), motivo.isEmpty());
        if (motivo.isEmpty()) {
            QCOMPARE(m_clinica->plataforma()->textos(), QStringList());
            QCOMPARE(guardado("nA").toDouble(), valor);
        } else {
            QCOMPARE(m_clinica->plataforma()->textos(),
                     QStringList{verificacion::kAvisoCampos + "\n\n" + motivo});
            QCOMPARE(guardado("nA"), QVariant("<sin fila>"));
        }
    }

    void fueraDelTamano_data()
    {
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado"); // once left
        const auto fila = [](const char *nombre, const QString &tamano, const QString &texto,
                             const QString &mostrado) {
            QTest::newRow(nombre) << tamano << texto << mostrado;
        };
        fila("byte de mil quinientos", kByte, "1.500", "1.500");
        fila("largo de cien mil millones", kLargo, "99.999.999.999", "99.999.999.999");
        fila("largo pasado por uno", kLargo, "2147483648", "2.147.483.648");
        fila("largo negativo pasado", kLargo, "-2.147.483.649", "-2.147.483.649");
    }

    // A number its field's size cannot hold, pasted into the box and carried
    // by a template: the box shows the number, and "Guardar" refuses it on
    // both roads with one reason, its size; nothing is stored.
    void fueraDelTamano()
    {
        QFETCH(QString, tamano);
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        const QString motivo = "El campo \"Título nA\" tiene \"" + mostrado +
                               "\", que no cabe en su tamaño: " + tamano + ".";
        QVERIFY(data::Texto::escribirLineas(data::sesion().ZUVGLvCarpetaPlantillas + "P.mvvpdc",
                                            {"Escrito", "[nA]", texto},
                                            data::Texto::Respaldo::Rechazar)
                    .ok);
        for (const bool pegado : {true, false}) {
            QVERIFY(estructura(tamano));
            APLwDocumentos *w = entrada(pegado ? QString() : QString("P"));
            QVERIFY(w);
            auto *e = de<QLineEdit>(*w, Arreglo::NUM, 3);
            if (pegado) {
                QApplication::clipboard()->setText(texto);
                clicComoPersona(e);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                QTest::keyClick(e, Qt::Key_Tab);
            }
            QCOMPARE(e->text(), mostrado);
            m_clinica->plataforma()->mensajes.clear();
            QVERIFY(!guardar(*w));
            QCOMPARE(m_clinica->plataforma()->textos(),
                     QStringList{verificacion::kAvisoCampos + "\n\n" + motivo});
            QCOMPARE(guardado("nA"), QVariant("<sin fila>"));
            QVERIFY(entrada_programa::cerrarEditores());
        }
    }

    void plantillaEnAmbasPaginas_data()
    {
        QTest::addColumn<QString>("linea");    // nA's line in the template
        QTest::addColumn<QString>("mostrado"); // what nA's box shows
        QTest::addColumn<QString>("cuarto");   // cN's [nA]/4 after "=", "ERR" when it fails
        QTest::addColumn<QString>("escrito");  // nA's line a template "Guardar" writes; "" refused
        QTest::newRow("letras") << "abc"
                                << "abc"
                                << "ERR"
                                << "";
        QTest::newRow("palabra") << "mil"
                                 << "mil"
                                 << "ERR"
                                 << "";
        QTest::newRow("número con letras") << "12 kg"
                                           << "12 kg"
                                           << "ERR"
                                           << "";
        QTest::newRow("miles") << "1.500"
                               << "1.500"
                               << "375"
                               << "1500";
        QTest::newRow("decimales") << "12,5"
                                   << "12"
                                   << "3"
                                   << "12";
        QTest::newRow("cero") << "0"
                              << "0"
                              << "0"
                              << "0";
    }

    // A template's value in a number field gets one verdict on the
    // record-entry page and on the structures window's design page: the
    // same text shown, the same result of "=" on a formula reading it (a
    // text that is no number fails as a text field's does), and a value that
    // is no number named, in the same words, by what would write it: the
    // entry's "Guardar", and the design page's "Guardar" of the template
    // (which would otherwise write the field empty).
    void plantillaEnAmbasPaginas()
    {
        QFETCH(QString, linea);
        QFETCH(QString, mostrado);
        QFETCH(QString, cuarto);
        QFETCH(QString, escrito);
        QVERIFY(estructura());
        const QString ruta = data::sesion().ZUVGLvCarpetaPlantillas + "P.mvvpdc";
        QVERIFY(data::Texto::escribirLineas(ruta, {"Escrito", "[tA]", "2", "[nA]", linea},
                                            data::Texto::Respaldo::Rechazar)
                    .ok);
        PlataformaPrueba &p = *m_clinica->plataforma();
        const QString sinNumero =
            "El campo \"Título nA\" tiene \"" + mostrado + "\", que no es un número.";

        // The record-entry page.
        APLwDocumentos *w = entrada("P");
        QVERIFY(w);
        QCOMPARE(de<QLineEdit>(*w, Arreglo::NUM, 3)->text(), mostrado);
        p.mensajes.clear();
        clicComoPersona(de(*w, Arreglo::CALbtn, 6));
        QCOMPARE(de<QLineEdit>(*w, Arreglo::CAL, 6)->text(), cuarto);
        const QStringList alCalcular = p.textos();
        QCOMPARE(alCalcular,
                 cuarto == "ERR" ? QStringList{"No coinciden los tipos"} : QStringList());
        p.mensajes.clear();
        QCOMPARE(guardar(*w), !escrito.isEmpty());
        if (escrito.isEmpty())
            QVERIFY2(p.textos().join('\n').contains(sinNumero), qPrintable(p.textos().join('\n')));
        QVERIFY(entrada_programa::cerrarEditores());

        // The design page, the template shown from the templates panel.
        auto v = ventanaEstructuras();
        QVERIFY(v);
        clicComoPersona(control(*v, "BotonPaneles"));
        clicComoPersona(control(*v, "BotonPanelesMenuBTN(2)"));
        auto *lista = control<ui::Rejilla>(*v, "PanelPlantillasLST");
        QVERIFY(lista);
        QCOMPARE(lista->celda(1, 1), QString("P"));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(0, 0)).center());
        p.mensajes.clear();
        clicComoPersona(control(*v, "PanelPlantillasBTNshow"));
        QCOMPARE(p.textos(), QStringList());
        QCOMPARE(control<QLineEdit>(*v, "DocumentoOBJ_NUM(3)")->text(), mostrado);
        clicComoPersona(control(*v, "DocumentoOBJ_CALbtn(6)"));
        QCOMPARE(control<QLineEdit>(*v, "DocumentoOBJ_CAL(6)")->text(), cuarto);
        QCOMPARE(p.textos(), alCalcular);

        p.mensajes.clear();
        clicComoPersona(control(*v, "PanelPlantillasBTNsave"));
        QStringList lineas;
        QVERIFY(data::Texto::leerLineas(ruta, lineas));
        if (escrito.isEmpty()) {
            QCOMPARE(p.textos(), QStringList{"La plantilla no se guardó. " + sinNumero});
            QCOMPARE(lineas, (QStringList{"Escrito", "[tA]", "2", "[nA]", linea}));
        } else {
            QCOMPARE(p.textos(), QStringList());
            const int i = int(lineas.indexOf("[nA]"));
            QVERIFY(i > 0);
            QCOMPARE(lineas.value(i + 1), escrito);
        }

        // Taken for the fields' defaults ("Sí" to the question), by an export
        // and by "Guardar": refused in the same words, or kept as held.
        const QString pregunta = "La página muestra la plantilla 'P'.";
        if (escrito.isEmpty()) {
            const QString archivo = m_raiz.filePath("plantilla.mvvdcc");
            p.mensajes.clear();
            p.archivos.enqueue(archivo);
            p.respuestas.enqueue(ui::Respuesta::Si);
            clicComoPersona(control(*v, "BotonOpciones"));
            clicComoPersona(control(*v, "BotonOpcionesMenuBTN(2)"));
            QCOMPARE(p.textos().size(), 2);
            QVERIFY(p.textos().first().startsWith(pregunta));
            QCOMPARE(p.textos().last(), "El documento no se exportó: " + sinNumero);
            QVERIFY(!QFileInfo::exists(archivo));
        }
        p.mensajes.clear();
        p.respuestas.enqueue(ui::Respuesta::Si);
        QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY2(p.textos().value(0).startsWith(pregunta), qPrintable(p.textos().join('\n')));
        if (escrito.isEmpty()) {
            QCOMPARE(
                p.textos().mid(1),
                QStringList{"¡Upps lo siento!, no se puede guardar el documento: " + sinNumero});
            QCOMPARE(predeterminadoGuardado("Escrito", "nA"), QString());
            // "No": the structure is stored as it was, and the page still
            // shows the template as it is, so its value is not lost on the
            // way.
            p.mensajes.clear();
            p.respuestas.enqueue(ui::Respuesta::No);
            QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
            QCOMPARE(p.textos().size(), 1);
            QCOMPARE(control<QPushButton>(*v, "BotonGuardar")->text(), QString("Guardado"));
            QCOMPARE(control<QLineEdit>(*v, "DocumentoOBJ_NUM(3)")->text(), mostrado);
            p.mensajes.clear();
            clicComoPersona(control(*v, "PanelPlantillasBTNsave"));
            QCOMPARE(p.textos(), QStringList{"La plantilla no se guardó. " + sinNumero});
        } else {
            QCOMPARE(p.textos().size(), 1);
            QCOMPARE(predeterminadoGuardado("Escrito", "nA"), escrito);
        }
    }

    void formulaImportadaYGuardada_data()
    {
        QTest::addColumn<QString>("formula"); // cC's, as the file holds it
        QTest::addColumn<bool>("disponible"); // cC is available
        QTest::addColumn<QString>("motivo");  // why it can never be worked out; "" when it can
        using E = core::EvaluadorCalculo;
        const auto fila = [](const char *nombre, const QString &formula, bool disponible,
                             const QString &motivo) {
            QTest::newRow(nombre) << formula << disponible << motivo;
        };
        fila("decimal con coma", "[nB]*1,5", true,
             E::descripcion(E::Error::CaracterNoReconocido, ","));
        fila("decimal con punto", "[nB]*1.5", true,
             E::descripcion(E::Error::CaracterNoReconocido, "."));
        fila("miles con punto", "[nB]*1.500", true,
             E::descripcion(E::Error::CaracterNoReconocido, "."));
        fila("paréntesis sin cerrar", "([nB]*2", true,
             E::descripcion(E::Error::SeEsperabaParentesis));
        fila("operador al final", "[nB]*", true, E::descripcion(E::Error::Sintaxis));
        fila("campo que no existe", "[nZ]*2", true,
             E::descripcion(E::Error::CampoNoEncontrado, "nZ"));
        fila("campo oculto", "[nO]*2", true, E::descripcion(E::Error::CampoNoEncontrado, "nO"));
        fila("división por cero escrita", "7/0", true, E::descripcion(E::Error::DivisionPorCero));
        fila("entera", "[nB]*3/2", true, QString());
        fila("sin campos", "5*2", true, QString());
        fila("sello de fecha", "[Fecha]+[nB]", true, QString());
        fila("vacía", "", true, QString());
        fila("con decimal en un campo oculto", "[nB]*1,5", false, QString());
    }

    // A formula no entry could ever work out (a number written with
    // decimals, as an earlier build's file may hold, a syntax error, a field
    // the page does not show) is said, naming the field, when the structure
    // is imported and when it is stored; then every entry would be refused.
    // A hidden calculated field is on no page, and holds nothing up.
    void formulaImportadaYGuardada()
    {
        QFETCH(QString, formula);
        QFETCH(bool, disponible);
        QFETCH(QString, motivo);
        QVERIFY(estructura());
        auto w = ventanaEstructuras();
        QVERIFY(w);
        const QString archivo = m_raiz.filePath("formula.mvvdcc");
        const QString disponibleTexto = disponible ? "True" : "False";
        QVERIFY(
            data::Texto::escribirLineas(
                archivo,
                {"Importado", "Importado",
                 "nB¶Número¶NUMER¶1¶1¶5¶1¶#.##0¶" + kLargo + "¶7¶¶False¶True",
                 "nO¶Oculto¶NUMER¶1¶3¶5¶1¶#.##0¶" + kLargo + "¶2¶¶False¶False",
                 "cC¶Total¶CPOCA¶1¶5¶5¶1¶¶¶¶" + formula + "¶False¶" + disponibleTexto, "[SQL]", ""},
                data::Texto::Respaldo::Rechazar)
                .ok);
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.mensajes.clear();
        clicComoPersona(control(*w, "BotonOpciones"));
        p.archivos.enqueue(archivo);
        clicComoPersona(control(*w, "BotonOpcionesMenuBTN(1)"));
        QVERIFY(p.archivos.isEmpty());
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        const QString sujeto = "el campo 'Total' (cC) tiene una fórmula que no se puede calcular "
                               "(«" +
                               formula + "»). " + motivo + (motivo.endsWith('.') ? "" : ".");
        QCOMPARE(p.textos(), motivo.isEmpty()
                                 ? QStringList()
                                 : QStringList{"El documento se importó, pero no se podrá guardar "
                                               "hasta corregirlo: " +
                                               sujeto});

        p.mensajes.clear();
        p.respuestas.enqueue(ui::Respuesta::Si); // the first save's confirmation
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        if (motivo.isEmpty()) {
            QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
            return;
        }
        QCOMPARE(p.textos(),
                 QStringList{"¡Upps lo siento!, no se puede guardar el documento: " + sujeto});
        p.respuestas.clear(); // the confirmation was never asked
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT Documento FROM EstructuraDocumentos WHERE Documento = ?", {"Importado"});
        QVERIFY(r.ok);
        QVERIFY(r.filas.isEmpty());
    }

    void plantillaEntera_data()
    {
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QVariant>("valor"); // stored; none: "Guardar" refuses
        QTest::addColumn<QString>("motivo"); // why "Guardar" refuses
        QTest::newRow("porcentaje y medio") << kLargo << "0%"
                                            << "13,5"
                                            << "14%" << QVariant(14.0) << "";
        QTest::newRow("porcentaje y medio par") << kLargo << "0%"
                                                << "12,5"
                                                << "12%" << QVariant(12.0) << "";
        QTest::newRow("pesos con decimales") << kLargo << "$ #,##0"
                                             << "1.234,5"
                                             << "$ 1.234" << QVariant(1234.0) << "";
        QTest::newRow("byte y medio") << kByte << "0"
                                      << "37,5"
                                      << "38" << QVariant(38.0) << "";
        QTest::newRow("fuera del byte")
            << kByte << "0"
            << "1.500"
            << "1500" << QVariant()
            << "El campo \"Título nA\" tiene \"1500\", que no cabe en su tamaño: " + kByte + ".";
        QTest::newRow("no es un número")
            << kByte << "0"
            << "mil"
            << "mil" << QVariant()
            << QString("El campo \"Título nA\" tiene \"mil\", que no es un número.");
        // Longer than any number read: said so, and quoted by its start.
        const QString largo = "1" + QString(".000").repeated(200);
        QTest::newRow("demasiado largo")
            << kLargo << "0" << largo << largo << QVariant()
            << "El campo \"Título nA\" tiene \"" + largo.left(data::Texto::kCitaNombre) +
                   QChar(0x2026) +
                   "\", que es demasiado largo para ser un número (más de 512 caracteres).";
    }

    // A template's number is made whole as typing makes it; a value its
    // field cannot hold is refused at "Guardar", saying which and why.
    void plantillaEntera()
    {
        QFETCH(QString, tamano);
        QFETCH(QString, formato);
        QFETCH(QString, linea);
        QFETCH(QString, mostrado);
        QFETCH(QVariant, valor);
        QFETCH(QString, motivo);
        QVERIFY(estructura(tamano, QString(), formato));
        QVERIFY(data::Texto::escribirLineas(data::sesion().ZUVGLvCarpetaPlantillas + "P.mvvpdc",
                                            {"Escrito", "[nA]", linea},
                                            data::Texto::Respaldo::Rechazar)
                    .ok);
        APLwDocumentos *w = entrada("P");
        QVERIFY(w);
        QCOMPARE(de<QLineEdit>(*w, Arreglo::NUM, 3)->text(), mostrado);
        m_clinica->plataforma()->mensajes.clear();
        QCOMPARE(guardar(*w), valor.isValid());
        if (valor.isValid()) {
            QCOMPARE(m_clinica->plataforma()->textos(), QStringList());
            QCOMPARE(guardado("nA").toDouble(), valor.toDouble());
        } else {
            // A text that is no number fails cN's [nA]/4 too, as a text
            // field's would, before the number's own refusal.
            QStringList avisos{verificacion::kAvisoCampos + "\n\n" + motivo};
            if (!core::IsNumeric(mostrado))
                avisos.prepend("No coinciden los tipos");
            QCOMPARE(m_clinica->plataforma()->textos(), avisos);
            QCOMPARE(guardado("nA"), QVariant("<sin fila>"));
        }
    }
};

QTEST_MAIN(TstNumeroEscrito)
#include "tst_numeroescrito.moc"
