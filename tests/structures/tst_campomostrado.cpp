// The configuration panel edits the field it shows, and nothing else: each
// edit is made with the mouse and the keys on a shown window, the structure
// is saved with its button, and the stored field rows are compared with those
// of the same structure saved untouched.

#include "data/Bd.h"
#include "fixtures/Controles.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"
#include "structures/PanelCampoCFG.h"
#include "structures/PanelCampos.h"
#include "structures/PanelesPrueba.h"
#include "ui/BotonPlano.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace structures;
using panelesprueba::fila;

namespace
{

// The stored columns of a field row, in this order.
const QStringList kColumnas = {"Orden",     "Campo",     "Titulo", "Objeto",  "MLateral",
                               "MSuperior", "TAncho",    "TAlto",  "Formato", "Tamaño",
                               "Datos",     "Requerido", "Activo"};

using Filas = QVector<QStringList>;

// Ten fields, the fourth of kind `cuarto`. The first is a short text: a focus
// handed over to the page lands on it, not on the field shown.
QVector<CampoRegistro> diez(const QString &cuarto)
{
    const QStringList tipos = {"TXTCT", "NUMER", "FECHA", cuarto,  "NUMIN",
                               "CPOCA", "TXTCT", "TXTAM", "OSINO", "NUMER"};
    const QStringList nombres = {"Motivo", "Dosis", "Control", "Cuarto", "Dias",
                                 "Total",  "Nota",  "Plan",    "Fuma",   "Peso"};
    QVector<CampoRegistro> r;
    for (int i = 0; i < tipos.size(); ++i) {
        CampoRegistro c = fila(i + 1, "cpo" + nombres.at(i), tipos.at(i));
        c.MSuperior = float(1 + i * 1.5);
        if (tipos.at(i) == "FECHA")
            c.DatosCONFIG = "HOY";
        if (tipos.at(i) == "NUMER" || tipos.at(i) == "CPOCA")
            c.Formato = "0";
        r << c;
    }
    return r;
}

// A press and release of the left button at the control's centre.
void clic(QWidget *w)
{
    QVERIFY2(w, "no such control");
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

class TstCampoMostrado : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    static bool activa(QWidget &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        return QTest::qWaitForWindowActive(&w);
    }

    static QLineEdit *txt(APLwDocumentosAdmin &w, int i)
    {
        return control<QLineEdit>(w, QString("PanelCampoCFG_ItemTXT(%1)").arg(i));
    }

    static QLineEdit *lst(APLwDocumentosAdmin &w, int i)
    {
        return control<QLineEdit>(w, QString("PanelCampoCFG_ItemLST(%1)").arg(i));
    }

    static QTreeWidget *listaEmergente(APLwDocumentosAdmin &w)
    {
        return control<QTreeWidget>(w, "PanelCampoCFG_ItemLST_ListaLST");
    }

    // The panel's scrolling viewport brought to `w`, as the user scrolls to it.
    static void aLaVista(APLwDocumentosAdmin &ventana, QWidget *w)
    {
        control<QScrollArea>(ventana, "PanelCampoCFG_FRMscrl")->ensureWidgetVisible(w);
    }

    // The open pop-up list's entry `item`, found once in it.
    static QTreeWidgetItem *entrada(APLwDocumentosAdmin &w, const QString &item)
    {
        QTreeWidget *arbol = listaEmergente(w);
        if (!QTest::qWaitFor([arbol] { return arbol->hasFocus(); }))
            return nullptr;
        const QList<QTreeWidgetItem *> hallados = arbol->findItems(item, Qt::MatchExactly);
        return hallados.size() == 1 ? hallados.first() : nullptr;
    }

    // `item` picked with the mouse from pick list `lista`, opened by its button.
    static void elegirConRaton(APLwDocumentosAdmin &w, int lista, const QString &item)
    {
        aLaVista(w, lst(w, lista));
        clic(control(w, QString("PanelCampoCFG_ItemLST_BTN(%1)").arg(lista)));
        QTreeWidgetItem *elegido = entrada(w, item);
        QVERIFY2(elegido, qPrintable(item));
        QTreeWidget *arbol = listaEmergente(w);
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                          arbol->visualItemRect(elegido).center());
    }

    // A choice of the Paneles menu, by the mouse.
    static void panel(APLwDocumentosAdmin &w, int indice)
    {
        clic(control(w, "BotonPaneles"));
        clic(control(w, QString("BotonPanelesMenuBTN(%1)").arg(indice)));
    }

    // A new structure of `filas` with its header typed, on a shown window.
    static bool abrir(APLwDocumentosAdmin &w, const QVector<CampoRegistro> &filas,
                      const QString &documento)
    {
        panelesprueba::nueva(w, filas);
        control<QLineEdit>(w, "ItemText(1)")->setText("Consulta " + documento);
        control<QLineEdit>(w, "ItemText(2)")->setText(documento);
        return activa(w);
    }

    // The structure of `filas` to edit, its fourth field chosen by a click on
    // its title and shown in the configuration panel.
    static bool mostrarCuarto(APLwDocumentosAdmin &w, const QVector<CampoRegistro> &filas)
    {
        if (!abrir(w, filas, "DocumentoEditado"))
            return false;
        clic(control(w, "DocumentoOBJ_TTL(4)"));
        panel(w, 3);
        return w.configuracionVisible() &&
               w.DocumentoPAG()->seleccion().ZUVADMvSeleccionIndice == 4;
    }

    // Typing into a panel input reached by a click; its focus-in selects the
    // whole text, so the keys replace it.
    static void teclear(QLineEdit *e, const QString &texto)
    {
        clic(e);
        QTRY_VERIFY(e->hasFocus());
        QTRY_COMPARE(e->selectedText(), e->text());
        QTest::keyClicks(e, texto);
    }

    // The structure saved with "Guardar"; its field rows as stored, in order.
    Filas guardar(APLwDocumentosAdmin &w, const QString &documento)
    {
        clic(control(w, "BotonGuardar"));
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT " + kColumnas.join(", ") +
                " FROM EstructuraDocumentosD WHERE Documento = ? ORDER BY Orden",
            {documento});
        Filas filas;
        if (!r.ok)
            return filas;
        for (const QSqlRecord &registro : r.filas) {
            QStringList f;
            for (const QString &c : kColumnas)
                f << registro.value(c).toString();
            filas << f;
        }
        return filas;
    }

    // The rows the untouched structure of `filas` stores.
    Filas sinTocar(const QVector<CampoRegistro> &filas)
    {
        APLwDocumentosAdmin w;
        if (!abrir(w, filas, "DocumentoIntacto"))
            return {};
        const Filas r = guardar(w, "DocumentoIntacto");
        // The first save's questions are no part of what a test looks at.
        m_clinica->plataforma()->mensajes.clear();
        return r;
    }

    // `cambiadas` are the stored rows after an edit of field 4: they equal
    // `intactas` except in field 4's `columnas`, which hold `valores`.
    static void soloElCuarto(const Filas &intactas, const Filas &cambiadas,
                             const QStringList &columnas, const QStringList &valores)
    {
        QCOMPARE(intactas.size(), 10);
        QCOMPARE(cambiadas.size(), 10);
        Filas esperadas = intactas;
        for (int i = 0; i < columnas.size(); ++i)
            esperadas[3][kColumnas.indexOf(columnas.at(i))] = valores.at(i);
        for (int f = 0; f < 10; ++f)
            QCOMPARE(cambiadas.at(f), esperadas.at(f));
    }

    void borrarTablas()
    {
        data::Conexion c(m_clinica->cadenaDatos());
        for (const QString &t : c.db().tables())
            if (t.compare("DocumentoIntacto", Qt::CaseInsensitive) == 0 ||
                t.compare("DocumentoEditado", Qt::CaseInsensitive) == 0)
                QVERIFY(c.ejecutar("DROP TABLE " + c.identificador(t)).ok);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    void init()
    {
        borrarTablas();
        QVERIFY(panelesprueba::empezar(*m_clinica));
    }

    void cleanup() { borrarTablas(); }

    // Every pick list of the panel, opened and taken each way a user can.
    void listaEmergenteAlCampoMostrado_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("lista");
        QTest::addColumn<QString>("apertura");
        QTest::addColumn<QString>("tomar");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("columna");
        const QString largo = "Largo (-2.147.483.648 a 2.147.483.647)";
        QTest::newRow("tamaño de texto, botón y clic") << "TXTCT" << 1 << "botón"
                                                       << "clic"
                                                       << "100"
                                                       << "Tamaño";
        QTest::newRow("tamaño de texto, F4 y Enter") << "TXTCT" << 1 << "F4"
                                                     << "Enter"
                                                     << "200"
                                                     << "Tamaño";
        QTest::newRow("tamaño de número, botón y Enter") << "NUMER" << 1 << "botón"
                                                         << "Enter" << largo << "Tamaño";
        QTest::newRow("tamaño de número escalonado, F4 y clic") << "NUMIN" << 1 << "F4"
                                                                << "clic" << largo << "Tamaño";
        QTest::newRow("formato de número, botón y clic") << "NUMER" << 2 << "botón"
                                                         << "clic"
                                                         << "#.##0,00"
                                                         << "Formato";
        QTest::newRow("formato de número, doble clic y Enter") << "NUMER" << 2 << "doble clic"
                                                               << "Enter"
                                                               << "0,00%"
                                                               << "Formato";
        QTest::newRow("formato de fecha, botón y clic") << "FECHA" << 2 << "botón"
                                                        << "clic"
                                                        << "dd/MM/yyyy"
                                                        << "Formato";
        QTest::newRow("formato de fecha, F4 y Enter") << "FECHA" << 2 << "F4"
                                                      << "Enter"
                                                      << "dd-MMM-yy"
                                                      << "Formato";
        QTest::newRow("formato de cálculo, botón y clic") << "CPOCA" << 2 << "botón"
                                                          << "clic"
                                                          << "$ #.##0"
                                                          << "Formato";
        QTest::newRow("formato de número escalonado, F4 y Enter") << "NUMIN" << 2 << "F4"
                                                                  << "Enter"
                                                                  << "0%"
                                                                  << "Formato";
    }

    void listaEmergenteAlCampoMostrado()
    {
        QFETCH(QString, tipo);
        QFETCH(int, lista);
        QFETCH(QString, apertura);
        QFETCH(QString, tomar);
        QFETCH(QString, item);
        QFETCH(QString, columna);
        const QVector<CampoRegistro> filas = diez(tipo);
        const Filas intactas = sinTocar(filas);

        APLwDocumentosAdmin w;
        QVERIFY(mostrarCuarto(w, filas));
        QCOMPARE(txt(w, 1)->text(), QString("cpoCuarto"));

        QLineEdit *caja = lst(w, lista);
        aLaVista(w, caja);
        if (apertura == "botón") {
            clic(control(w, QString("PanelCampoCFG_ItemLST_BTN(%1)").arg(lista)));
        } else if (apertura == "doble clic") {
            QTest::mouseDClick(caja, Qt::LeftButton, {}, caja->rect().center());
        } else {
            clic(caja);
            QTRY_VERIFY(caja->hasFocus());
            QTest::keyClick(caja, Qt::Key_F4);
        }
        QTreeWidget *arbol = listaEmergente(w);
        QTreeWidgetItem *elegido = entrada(w, item);
        QVERIFY(elegido);
        if (tomar == "clic") {
            QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                              arbol->visualItemRect(elegido).center());
        } else {
            while (arbol->currentItem() != elegido) {
                const QTreeWidgetItem *antes = arbol->currentItem();
                QTest::keyClick(arbol, Qt::Key_Down);
                QVERIFY(arbol->currentItem() != antes);
            }
            QTest::keyClick(arbol, Qt::Key_Return);
        }

        // The chosen item is in its box, which has the focus; the panel and
        // the page's selection still show the fourth field.
        QCOMPARE(caja->text(), item);
        QTRY_VERIFY(caja->hasFocus());
        QCOMPARE(w.DocumentoPAG()->seleccion().ZUVADMvSeleccionIndice, 4);
        QCOMPARE(txt(w, 1)->text(), QString("cpoCuarto"));
        // The first field, where a handed-over focus lands, kept its own.
        QCOMPARE(w.PanelCamposLST().fila(1).Tamano, filas.first().Tamano);
        QCOMPARE(w.PanelCamposLST().fila(1).Formato, filas.first().Formato);

        soloElCuarto(intactas, guardar(w, "DocumentoEditado"), {columna}, {item});
    }

    // Esc closes a pick list without choosing: the focus is back in its box,
    // the fourth field stays the shown and selected one, and nothing changes.
    void escapeDejaElCampoMostrado()
    {
        const QVector<CampoRegistro> filas = diez("NUMER");
        const Filas intactas = sinTocar(filas);
        APLwDocumentosAdmin w;
        QVERIFY(mostrarCuarto(w, filas));
        for (int lista : {1, 2}) {
            aLaVista(w, lst(w, lista));
            clic(control(w, QString("PanelCampoCFG_ItemLST_BTN(%1)").arg(lista)));
            QTRY_VERIFY(listaEmergente(w)->hasFocus());
            QTest::keyClick(listaEmergente(w), Qt::Key_Escape);
            QVERIFY(control(w, "PanelCampoCFG_ItemLST_ListaFRM")->isHidden());
            QTRY_VERIFY(lst(w, lista)->hasFocus());
            QCOMPARE(w.DocumentoPAG()->seleccion().ZUVADMvSeleccionIndice, 4);
            QCOMPARE(txt(w, 1)->text(), QString("cpoCuarto"));
        }
        soloElCuarto(intactas, guardar(w, "DocumentoEditado"), {}, {});
    }

    // A double-click on the fourth row of the fields list opens the panel on
    // that field; title, margin, format and size typed and picked there land
    // on its stored row alone.
    void dobleClicEnLaListaDeCampos_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("foco");
        QTest::newRow("número") << "NUMER"
                                << "0,00"
                                << "Largo (-2.147.483.648 a 2.147.483.647)"
                                << "DocumentoOBJ_NUM(4)";
        QTest::newRow("texto corto") << "TXTCT"
                                     << ""
                                     << "200"
                                     << "DocumentoOBJ_TXT(4)";
        // A yes/no has no input to take the focus: the page area takes it.
        QTest::newRow("sí o no") << "OSINO"
                                 << ""
                                 << ""
                                 << "DocumentoFRM";
    }

    void dobleClicEnLaListaDeCampos()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, formato);
        QFETCH(QString, tamano);
        QFETCH(QString, foco);
        const QVector<CampoRegistro> filas = diez(tipo);
        const Filas intactas = sinTocar(filas);

        APLwDocumentosAdmin w;
        QVERIFY(abrir(w, filas, "DocumentoEditado"));
        panel(w, 1);
        QTableView *v = control<PanelCampos>(w, "PanelCamposFRM")->PanelCamposLST();
        const QPoint centro = v->visualRect(v->model()->index(3, ColCampos::Titulo - 1)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, centro);
        QTRY_VERIFY(w.configuracionVisible());
        QVERIFY(control(w, "PanelCamposFRM")->isHidden());
        QTRY_VERIFY(control(w, foco)->hasFocus());
        QCOMPARE(w.DocumentoPAG()->seleccion().ZUVADMvSeleccionIndice, 4);
        QCOMPARE(txt(w, 1)->text(), QString("cpoCuarto"));

        QStringList columnas{"Titulo", "MLateral"};
        QStringList valores{"Dosis diaria", "3,5"};
        teclear(txt(w, 2), "Dosis diaria");
        teclear(txt(w, 3), "3,5");
        QTest::keyClick(txt(w, 3), Qt::Key_Tab);
        QTRY_VERIFY(txt(w, 4)->hasFocus());
        for (int lista : {2, 1}) {
            const QString item = lista == 2 ? formato : tamano;
            if (item.isEmpty())
                continue;
            elegirConRaton(w, lista, item);
            QCOMPARE(lst(w, lista)->text(), item);
            columnas << (lista == 2 ? "Formato" : "Tamaño");
            valores << item;
        }
        QCOMPARE(w.DocumentoPAG()->seleccion().ZUVADMvSeleccionIndice, 4);
        QCOMPARE(w.DocumentoPAG()->campo(4).tituloTexto, QString("Dosis diaria"));
        QCOMPARE(w.DocumentoPAG()->campo(1).tituloTexto, QString("Título cpoMotivo"));
        soloElCuarto(intactas, guardar(w, "DocumentoEditado"), columnas, valores);
    }

    // Changing a date field's format keeps its date on the page, each typed
    // key of the format and each pick from the list.
    void formatoDeFechaConservaLaFecha()
    {
        const QVector<CampoRegistro> filas = diez("FECHA");
        const Filas intactas = sinTocar(filas);
        APLwDocumentosAdmin w;
        QVERIFY(mostrarCuarto(w, filas));
        QCOMPARE(w.DocumentoPAG()->campo(4).valorTexto, QString("05/03/2024"));
        QLineEdit *caja = lst(w, 2);
        aLaVista(w, caja);
        clic(caja);
        QTRY_VERIFY(caja->hasFocus());
        const QString formato = "dd-MM-yyyy";
        for (int i = 0; i < formato.size(); ++i) {
            QTest::keyClick(caja, formato.at(i).toLatin1());
            QCOMPARE(caja->text(), formato.left(i + 1));
            // "d", "dd", "dd-", "dd-M"...: each partial format shows the date.
            QVERIFY2(!w.DocumentoPAG()->campo(4).valorTexto.isEmpty(),
                     qPrintable(formato.left(i + 1)));
        }
        QCOMPARE(w.DocumentoPAG()->campo(4).valorTexto, QString("05-03-2024"));
        elegirConRaton(w, 2, "dd-MMM-yy");
        QCOMPARE(w.DocumentoPAG()->campo(4).valorTexto, QString("05-MAR-24"));
        soloElCuarto(intactas, guardar(w, "DocumentoEditado"), {"Formato"}, {"dd-MMM-yy"});
    }

    // A geometry value refused and then corrected gets the normal border
    // back, and the corrected value is stored.
    void geometriaCorregidaBordeNormal()
    {
        const QVector<CampoRegistro> filas = diez("TXTCT");
        const Filas intactas = sinTocar(filas);
        APLwDocumentosAdmin w;
        QVERIFY(mostrarCuarto(w, filas));
        QLineEdit *margen = txt(w, 3);
        auto borde = [&w] {
            return control(w, "PanelCampoCFG_ItemTXT_MCO(3)")->property("BorderColor").toLongLong();
        };
        teclear(margen, "30");
        QTest::keyClick(margen, Qt::Key_Tab);
        // The reason comes once the focus is back in the input.
        QTRY_COMPARE(m_clinica->plataforma()->textos(),
                     QStringList{"El campo 'Título cpoCuarto' (cpoCuarto) no cabe en la página: el "
                                 "margen lateral más el ancho no pueden pasar de 20,0 cm"});
        QTRY_VERIFY(margen->hasFocus());
        QCOMPARE(borde(), 5987062);
        QTRY_COMPARE(margen->selectedText(), QString("30"));
        QTest::keyClicks(margen, "13,1");
        QTest::keyClick(margen, Qt::Key_Tab);
        QTRY_VERIFY(txt(w, 4)->hasFocus());
        QCOMPARE(margen->text(), QString("13,1"));
        QCOMPARE(borde(), 14737632);
        // Coming back and leaving again keeps the normal looks.
        clic(margen);
        QTRY_COMPARE(borde(), 12431016);
        QTest::keyClick(margen, Qt::Key_Tab);
        QTRY_COMPARE(borde(), 14737632);
        soloElCuarto(intactas, guardar(w, "DocumentoEditado"), {"MLateral"}, {"13,1"});
    }
};

QTEST_MAIN(TstCampoMostrado)
#include "tst_campomostrado.moc"
