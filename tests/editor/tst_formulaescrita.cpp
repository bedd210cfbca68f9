#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/ArreglosCampos.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/FilasGuardadas.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using documents::Arreglo;
using editor::APLwDocumentos;

namespace
{

// A decimal mark written in a formula, refused by the configuration check.
const char *const kNoReconocidos = "{ERR: INCLUYE OPERADORES O CARACTERES NO RECONOCIDOS}";

} // namespace

// A calculated field's formula holds whole numbers only: a decimal mark
// written in it ("1,5", "1.5", "1.500") is refused, never read as a number,
// on every road that checks or works out a formula; a field's value keeps its
// decimals. The structure comes from a structure file ("Importar documento"),
// is checked with "Validar" and "Aplicar", worked out with "=" on the design
// page, stored with "Guardar" (refused while it holds such a mark, so the
// entry's road meets it as an earlier build stored it), and then worked out
// with "=" and "Guardar" on a shown entry.
class TstFormulaEscrita : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_raiz;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // What a road said, and nothing else since the last call.
    QString dicho()
    {
        const QString t = plataforma().textos().join(" | ");
        plataforma().mensajes.clear();
        return t;
    }

    // The structures window, shown and active, with the structure file
    // "Formula" imported: a short text nA holding "12,5", a number nB holding
    // 3 and the calculated field cF of `formula`.
    std::unique_ptr<structures::APLwDocumentosAdmin> importada(const QString &formula)
    {
        if (!m_clinica->ejecutar("DROP TABLE IF EXISTS Formula") ||
            !m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD") ||
            !m_clinica->ejecutar("DELETE FROM EstructuraDocumentos"))
            return nullptr;
        const QString archivo = m_raiz.filePath("formula.mvvdcc");
        const QStringList lineas = {"Formula",
                                    "Formula",
                                    "nA¶Valor A¶TXTCT¶1¶1¶5¶1¶¶50¶12,5¶¶False¶True",
                                    "nB¶Valor B¶NUMER¶1¶3¶5¶1¶¶Largo (-2.147.483.648 a "
                                    "2.147.483.647)¶3¶¶False¶True",
                                    "cF¶Calculado¶CPOCA¶1¶5¶5¶1¶¶¶¶" + formula + "¶False¶True",
                                    "[SQL]",
                                    ""};
        if (!data::Texto::escribirLineas(archivo, lineas, data::Texto::Respaldo::Rechazar).ok)
            return nullptr;
        auto w = std::make_unique<structures::APLwDocumentosAdmin>();
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        plataforma().mensajes.clear();
        clicComoPersona(control(*w, "BotonOpciones"));
        plataforma().archivos.enqueue(archivo);
        clicComoPersona(control(*w, "BotonOpcionesMenuBTN(1)"));
        if (!plataforma().archivos.isEmpty() || w->ZUVLCvFormDatosProceso() != 1)
            return nullptr;
        return w;
    }

    QVariant guardado() const
    {
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT cF FROM Formula");
        return r.ok && r.filas.size() == 1 ? r.valor(0, "cF") : QVariant();
    }

    // What a page's "=" said: the message, or the result its box shows.
    QString igual(QWidget &w)
    {
        clicComoPersona(control(w, "DocumentoOBJ_CALbtn(3)"));
        const QString mensaje = dicho();
        return mensaje.isEmpty() ? control<QLineEdit>(w, "DocumentoOBJ_CAL(3)")->text() : mensaje;
    }

    // A button of the configuration panel, below its fold: scrolled to, as a
    // person would, and clicked at its centre; false when it stays covered.
    static bool pulsarEnPanel(QWidget &w, const QString &nombre)
    {
        QWidget *boton = control(w, nombre);
        QScrollArea *desplazable = nullptr;
        for (QWidget *p = boton->parentWidget(); p && !desplazable; p = p->parentWidget())
            desplazable = qobject_cast<QScrollArea *>(p);
        if (!desplazable)
            return false;
        desplazable->ensureWidgetVisible(boton);
        if (w.childAt(boton->mapTo(&w, boton->rect().center())) != boton)
            return false;
        clicComoPersona(boton);
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(m_clinica->agregarPaciente("77", "Ana Pérez", "123"));
        entrada_programa::confirmarGuardadosEn(*m_clinica);
    }

    void init()
    {
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2026, 12, 11), m_raiz.path()));
        data::sesion().ZUVGLvPermisoConfiguracionAcceso = true;
        plataforma().momento = QDateTime(QDate(2026, 12, 11), QTime(8, 49, 8));
        plataforma().mensajes.clear();
    }

    void cleanup() { QVERIFY(entrada_programa::cerrarEditores()); }

    void unaReglaEnCadaCamino_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("marca");     // the mark refused; "" when none
        QTest::addColumn<QString>("resultado"); // with nA "12,5" and nB 3
        QTest::newRow("coma decimal") << "[nA]*1,5"
                                      << "," << QString();
        QTest::newRow("punto decimal") << "[nA]*1.5"
                                       << "." << QString();
        QTest::newRow("punto de miles") << "[nA]+1.500"
                                        << "." << QString();
        QTest::newRow("entero") << "[nA]*2" << QString() << "25";
        QTest::newRow("promedio") << "([nA]+[nB])/2" << QString() << "7,75";
        QTest::newRow("division entera") << "[nA]\\2" << QString() << "6";
        QTest::newRow("potencia") << "[nA]^2" << QString() << "156,25";
    }
    void unaReglaEnCadaCamino()
    {
        QFETCH(QString, formula);
        QFETCH(QString, marca);
        QFETCH(QString, resultado);
        const bool rechazada = !marca.isEmpty();
        const QString noReconocida =
            QString("La fórmula incluye operadores o caracteres no reconocidos («%1»)").arg(marca);

        // "Importar documento" takes the file, and says that such a formula
        // would refuse every entry, so the structure cannot be stored so.
        auto w = importada(formula);
        QVERIFY(w);
        const QString importar = dicho();
        QVERIFY2(rechazada ? importar.startsWith("El documento se importó, pero no se podrá "
                                                 "guardar hasta corregirlo: el campo "
                                                 "'Calculado' (cF) tiene una fórmula") &&
                                 importar.contains(noReconocida)
                           : importar.isEmpty(),
                 qPrintable(importar));

        // "Validar" and "Aplicar" of the field-configuration panel.
        clicComoPersona(control(*w, "BotonPaneles"));
        clicComoPersona(control(*w, "BotonPanelesMenuBTN(3)"));
        QTest::mouseClick(control<QLabel>(*w, "DocumentoOBJ_TTL(3)"), Qt::LeftButton);
        QCOMPARE(control<QPlainTextEdit>(*w, "PanelCampoCFG_ItemTXT(7)")->toPlainText(), formula);
        QVERIFY(pulsarEnPanel(*w, "PanelCampoCFG_FRMCPOconfigBTNvalidar"));
        const QString validar = dicho();
        QVERIFY2(validar.contains(kNoReconocidos) == rechazada, qPrintable(validar));
        if (!rechazada)
            QVERIFY2(validar.contains(" = " + resultado), qPrintable(validar));
        QVERIFY(pulsarEnPanel(*w, "PanelCampoCFG_FRMCPOconfigBTNaplicar"));
        const QString aplicar = dicho();
        QVERIFY2(aplicar.contains(kNoReconocidos) == rechazada, qPrintable(aplicar));

        // "=" on the design page.
        const QString diseno = igual(*w);
        QVERIFY2(rechazada ? diseno.contains(noReconocida) : diseno == resultado,
                 qPrintable(diseno));

        // "Guardar" stores the structure with a formula that can be worked
        // out, and refuses one that cannot, naming the field.
        if (rechazada) {
            QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
            const QString guardarEstructura = dicho();
            QVERIFY2(guardarEstructura.startsWith("¡Upps lo siento!, no se puede guardar el "
                                                  "documento: el campo 'Calculado' (cF)") &&
                         guardarEstructura.contains(noReconocida),
                     qPrintable(guardarEstructura));
            QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
            // As an earlier build stored it: the structure saved with another
            // formula, then this one written into its row.
            w->PanelCamposLST().fijarCelda(3, structures::ColCampos::DatosCONFIG,
                                           QString("[nA]*2"));
        }
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        dicho();
        w.reset();
        if (rechazada)
            QVERIFY(m_clinica->ejecutar(
                "UPDATE EstructuraDocumentosD SET Datos = ? WHERE Documento = ? AND Campo = ?",
                {QString("ZUV5¶¶") + formula, "Formula", "cF"}));

        // "=" and "Guardar" on a shown entry.
        APLwDocumentos *e = entrada_programa::entradaNueva("Formula", "77", "Ana Pérez");
        QVERIFY(e);
        QCOMPARE(control<QLineEdit>(*e, "DocumentoOBJ_TXT(1)")->text(), QString("12,5"));
        const QString pagina = igual(*e);
        QVERIFY2(rechazada ? pagina.contains(noReconocida) : pagina == resultado,
                 qPrintable(pagina));
        clicComoPersona(control<ui::BotonPlano>(*e, "BotonGuardar"));
        const QString guardar = dicho();
        if (rechazada) {
            QVERIFY2(guardar.contains(noReconocida), qPrintable(guardar));
            QVERIFY(e->estado().ZUVDOCvFormDatosProceso != 2);
            QCOMPARE(guardado(), QVariant());
        } else {
            QVERIFY2(e->estado().ZUVDOCvFormDatosProceso == 2, qPrintable(guardar));
            QCOMPARE(guardado().toString(), resultado);
        }
        // No road answered with the unexpected-error window.
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
    }

    // A structure an earlier build stored with formulas written with
    // decimals: opening it in the structures window says once which fields
    // hold them and why, in the words of the save's refusal, and leaves the
    // structure as it is stored; a new entry on it says the same as it opens,
    // before anything is typed. Formulas that can be worked out open without
    // a word.
    void estructuraGuardadaAntes_data()
    {
        QTest::addColumn<QStringList>("formulas"); // of cF1, cF2...
        QTest::addColumn<QStringList>("nombrados");
        QTest::newRow("una con coma decimal") << QStringList{"[nA]*1,5"} << QStringList{"cF1"};
        QTest::newRow("varias") << QStringList{"[nA]*1,5", "[nB]+0.25", "[nA]+1.500"}
                                << QStringList{"cF1", "cF2", "cF3"};
        QTest::newRow("una mala entre buenas")
            << QStringList{"[nA]*2", "[nB]*1,5", "([nA]+[nB])/2"} << QStringList{"cF2"};
        QTest::newRow("ordinarias")
            << QStringList{"[nA]*2", "([nA]+[nB])/2", "[nA]\\2", "[nA]^2"} << QStringList();
        QTest::newRow("vacía") << QStringList{QString()} << QStringList();
    }
    void estructuraGuardadaAntes()
    {
        QFETCH(QStringList, formulas);
        QFETCH(QStringList, nombrados);
        QVERIFY(m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD"));
        QVERIFY(m_clinica->ejecutar("DELETE FROM EstructuraDocumentos"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"Antigua", "Antigua", true}));
        const QString insertar =
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        QVERIFY(m_clinica->ejecutar(insertar, {"Antigua", 1, "nA", "Valor A", "TXTCT", "1", "1",
                                               "5", "1", "", "50", "ZUV5¶12,5¶", "0", true}));
        QVERIFY(m_clinica->ejecutar(
            insertar, {"Antigua", 2, "nB", "Valor B", "NUMER", "1", "3", "5", "1", "",
                       "Largo (-2.147.483.648 a 2.147.483.647)", "ZUV5¶3¶", "0", true}));
        for (int i = 0; i < formulas.size(); ++i)
            QVERIFY(m_clinica->ejecutar(insertar, {"Antigua", i + 3, QString("cF%1").arg(i + 1),
                                                   QString("Calculado %1").arg(i + 1), "CPOCA", "1",
                                                   QString::number(5 + 2 * i), "5", "1", "", "",
                                                   "ZUV5¶¶" + formulas.at(i), "0", true}));
        const auto filas = [this] {
            return filasGuardadas(m_clinica->cadenaDatos(),
                                  "SELECT * FROM EstructuraDocumentosD ORDER BY Orden");
        };
        const QStringList antes = filas();
        // Said once, every field named in the save's own words, no other.
        const auto comprobar = [&](const QString &dichoAlAbrir, const char *donde) {
            if (nombrados.isEmpty()) {
                QVERIFY2(dichoAlAbrir.isEmpty(), qPrintable(dichoAlAbrir));
                return;
            }
            QVERIFY2(!dichoAlAbrir.contains(" | "), qPrintable(dichoAlAbrir));
            for (int i = 0; i < formulas.size(); ++i) {
                const QString campo = QString("cF%1").arg(i + 1);
                const QString nombrado =
                    QString("el campo 'Calculado %1' (%2) tiene una fórmula que no se puede "
                            "calcular («%3»). La fórmula incluye operadores o caracteres no "
                            "reconocidos")
                        .arg(i + 1)
                        .arg(campo, formulas.at(i));
                QVERIFY2(dichoAlAbrir.contains(nombrado) == nombrados.contains(campo),
                         qPrintable(QString(donde) + ": " + dichoAlAbrir));
            }
        };

        {
            structures::APLwDocumentosAdmin w;
            w.show();
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
            plataforma().mensajes.clear();
            auto *lista = control<ui::Rejilla>(w, "ListaDatos");
            QCOMPARE(lista->filas(), 1);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualRect(lista->model()->index(0, 1)).center());
            QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
            comprobar(dicho(), "estructuras");
            QCOMPARE(w.PanelCamposLST().filas(), formulas.size() + 2);
        }
        QCOMPARE(filas(), antes);

        APLwDocumentos *e = entrada_programa::entradaNueva("Antigua", "77", "Ana Pérez");
        QVERIFY(e);
        comprobar(dicho(), "entrada");
        QCOMPARE(e->estado().ZUVDOCvFormDatosProceso, 1);
        QCOMPARE(control<QLineEdit>(*e, "DocumentoOBJ_TXT(1)")->text(), QString("12,5"));
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
    }
};

QTEST_MAIN(TstFormulaEscrita)
#include "tst_formulaescrita.moc"
