/*
 * Drives the diagnosis lookup window through its own controls and checks what it lists, hands
 * back, copies and reports. initTestCase writes the source CSV files and builds one clinic for the
 * whole run; init points the session back at that clinic's reference store before each test.
 * Request and answer travel through static functions: pedirDiagnosticoPara is called before the
 * window is built, and diagnosticoInsertado is read after it has been used. Where a test opens a
 * modal window, its own function in the platform's alEjecutar stands in for the user.
 */
#include "core/Lanzador.h"
#include "data/Sesion.h"
#include "documents/BusquedaCIE10.h"
#include "documents/ZUVwRefCIE10.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/Dibujos.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace documents;

// The ICD-10 lookup over a reference store imported from a small CIE10 file.
class TstZUVwRefCIE10 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_csv;
    // Built in initTestCase once the CSV files exist. Being declared after m_csv, it is destroyed
    // first, while the folder is still there.
    std::unique_ptr<ClinicaPrueba> m_clinica;

    // Flattens the list to description|code strings so that a test can compare it whole. The grid
    // counts rows and columns from 1. A notice row has no code and ends in a bare bar.
    static QStringList filas(const ZUVwRefCIE10 &w)
    {
        QStringList r;
        for (int f = 1; f <= control<ui::Rejilla>(w, "Listado")->filas(); ++f)
            r << control<ui::Rejilla>(w, "Listado")->celda(f, 1) + "|" +
                     control<ui::Rejilla>(w, "Listado")->celda(f, 2);
        return r;
    }

    static ui::ColorVB borde(const QFrame *f)
    {
        return ui::vbColor(f->palette().color(QPalette::WindowText));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QFile f(m_csv.filePath("cie10.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Some rows are near misses for others: if the % of 50% acted as a wildcard it would also
        // find 500 cm, and an apostrophe treated as one would also find OxBrien. J45 is contained
        // in J450, so searching for it returns both.
        f.write("code,description\n"
                "J45,Asma\n"
                "J450,Asma predominantemente alérgica\n"
                "R52,Dolor no clasificado\n"
                "T31,Quemadura del 50% del cuerpo\n"
                "T32,Quemadura de 500 cm\n"
                "Q87,Síndrome de O'Brien\n"
                "Q88,Síndrome de OxBrien\n");
        // Closing flushes the data to disk before the import reads it; each g below is closed by
        // its destructor at the end of its turn.
        f.close();
        // The import reads the other two reference files as well.
        for (const char *otro : {"departamentos.csv", "ciudades.csv"}) {
            QFile g(m_csv.filePath(otro));
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(QByteArray(otro) == "ciudades.csv" ? "a,b,c\n" : "a,b\n");
        }
        m_clinica = std::make_unique<ClinicaPrueba>(m_csv.path());
        QVERIFY(m_clinica->valida());
    }

    // Undoes what an earlier test may leave behind: a connection redirected by sinDatosLoDice or
    // busquedaFallidaSeInforma, a pending request, which would bring up the insert button in
    // consultaSoloYCopia, and shown errors, which the tests count.
    void init()
    {
        data::sesion().ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        ZUVwRefCIE10::pedirDiagnosticoPara(QString());
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
    }

    void buscaPorCodigoODescripcion_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QStringList>("esperadas");
        // The trailing blank must neither turn this into a search by description nor become part
        // of the pattern.
        QTest::newRow("código con blanco")
            << "J45 "
            << "Codigo" << QStringList{"Asma|J45", "Asma predominantemente alérgica|J450"};
        QTest::newRow("descripción")
            << "sma"
            << "Descripcion" << QStringList{"Asma|J45", "Asma predominantemente alérgica|J450"};
        QTest::newRow("comilla literal") << "O'B"
                                         << "Descripcion" << QStringList{"Síndrome de O'Brien|Q87"};
        QTest::newRow("por ciento literal")
            << "50%"
            << "Descripcion" << QStringList{"Quemadura del 50% del cuerpo|T31"};
        QTest::newRow("sin resultado") << "zzz"
                                       << "Descripcion" << QStringList{"Sin información|"};
    }

    void buscaPorCodigoODescripcion()
    {
        QFETCH(QString, texto);
        QFETCH(QString, columna);
        QFETCH(QStringList, esperadas);
        QCOMPARE(BusquedaCIE10::columna(texto), columna);
        ZUVwRefCIE10 w;
        // setText sends no key events, so the apostrophe of O'B gets in here, while botonYEnter
        // shows that typing drops it.
        control<QLineEdit>(w, "ItemText")->setText(texto);
        QVERIFY(control<ui::BotonPlano>(w, "ItemBoton")->isEnabled());
        control<ui::BotonPlano>(w, "ItemBoton")->click();
        QCOMPARE(filas(w), esperadas);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // "Sin información" is centred in its column; codes are right-aligned in
    // theirs, descriptions left-aligned, as the list is drawn.
    void alineacionDeLasFilas()
    {
        ZUVwRefCIE10 w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui::Rejilla *lista = control<ui::Rejilla>(w, "Listado");
        // Gives the free space left and right of the ink in a cell: with a cell from 0 to 99 and
        // dark pixels from 30 to 68, the result is 30 and 31. The item's rectangle and the grabbed
        // image both use viewport coordinates. Items count from 0, hence the two subtractions.
        auto tinta = [lista](int fila, int columna) {
            const QRect celda = lista->visualItemRect(lista->item(fila - 1, columna - 1));
            const QPair<int, int> t = tramoOscuro(lista->viewport()->grab().toImage(), celda);
            return QPair<int, int>(t.first - celda.left(), celda.right() - t.second);
        };
        QTest::mouseClick(control<QLineEdit>(w, "ItemText"), Qt::LeftButton);
        QTest::keyClicks(control<QLineEdit>(w, "ItemText"), "zzz");
        QTest::mouseClick(control<ui::BotonPlano>(w, "ItemBoton"), Qt::LeftButton);
        QCOMPARE(filas(w), QStringList{"Sin información|"});
        const QPair<int, int> sin = tinta(1, 1);
        // Centred text leaves nearly equal gaps; the minimum of 20 keeps a text that fills the
        // cell from passing as centred.
        QVERIFY2(sin.first > 20 && qAbs(sin.first - sin.second) <= 3,
                 qPrintable(QString("%1 %2").arg(sin.first).arg(sin.second)));

        // Typing replaces the selection; without it the box would hold zzzJ45.
        control<QLineEdit>(w, "ItemText")->selectAll();
        QTest::keyClicks(control<QLineEdit>(w, "ItemText"), "J45");
        QTest::keyClick(control<QLineEdit>(w, "ItemText"), Qt::Key_Return);
        // The extra parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(filas(w), (QStringList{"Asma|J45", "Asma predominantemente alérgica|J450"}));
        for (int f = 1; f <= 2; ++f) {
            const QPair<int, int> descripcion = tinta(f, 1);
            const QPair<int, int> codigo = tinta(f, 2);
            QVERIFY2(descripcion.first < 10 && descripcion.second > descripcion.first + 10,
                     qPrintable(QString("%1 %2").arg(descripcion.first).arg(descripcion.second)));
            QVERIFY2(codigo.second < 10 && codigo.first > codigo.second + 10,
                     qPrintable(QString("%1 %2").arg(codigo.first).arg(codigo.second)));
        }
    }

    // The last character picks the column: a digit means a code, a letter a description. The
    // column name is written into the SQL, since a placeholder cannot stand for an identifier,
    // while the text is bound to the ?.
    void columnaPorUltimoCaracter()
    {
        QCOMPARE(BusquedaCIE10::columna("asma"), QString("Descripcion"));
        QCOMPARE(BusquedaCIE10::columna("  J4"), QString("Codigo"));
        QCOMPARE(BusquedaCIE10::sql("Codigo"),
                 QString("SELECT * FROM CIE10 WHERE Codigo LIKE ? ESCAPE '\\' ORDER BY "
                         "Descripcion"));
        // The underscore, the percent sign and the backslash each get a backslash in front, so
        // they match literally; the % at either end lets the text match anywhere in the column.
        QCOMPARE(BusquedaCIE10::patron("5_0%\\"), QString("%5\\_0\\%\\\\%"));
    }

    void botonYEnter()
    {
        ZUVwRefCIE10 w;
        QVERIFY(!control<ui::BotonPlano>(w, "ItemBoton")->isEnabled());
        // Two characters are too few for the button, and Enter has to keep the same limit, or it
        // would search while the button is disabled.
        QTest::keyClicks(control<QLineEdit>(w, "ItemText"), "as");
        QVERIFY(!control<ui::BotonPlano>(w, "ItemBoton")->isEnabled());
        QTest::keyClick(control<QLineEdit>(w, "ItemText"), Qt::Key_Return);
        QCOMPARE(control<ui::Rejilla>(w, "Listado")->filas(), 0);
        // Blanks count; the search is for the trimmed text.
        control<QLineEdit>(w, "ItemText")->setText("   R");
        QVERIFY(control<ui::BotonPlano>(w, "ItemBoton")->isEnabled());
        QTest::keyClick(control<QLineEdit>(w, "ItemText"), Qt::Key_Return);
        QVERIFY(filas(w).contains("Dolor no clasificado|R52"));
        // Only blanks: the box's border turns to the fault colour and nothing
        // is searched.
        control<QLineEdit>(w, "ItemText")->setText("    ");
        // Four blanks are long enough to enable the button, but nothing is left of them once
        // trimmed. The R52 row of the previous search must stay in the list.
        control<ui::BotonPlano>(w, "ItemBoton")->click();
        QCOMPARE(borde(control<QFrame>(w, "ItemBorde")), ui::ColorVB(5987062));
        QVERIFY(filas(w).contains("Dolor no clasificado|R52"));
        // The apostrophe is never typed.
        control<QLineEdit>(w, "ItemText")->clear();
        QTest::keyClicks(control<QLineEdit>(w, "ItemText"), "O'B");
        QCOMPARE(control<QLineEdit>(w, "ItemText")->text(), QString("OB"));
    }

    void insertarDevuelveDiagnostico()
    {
        ZUVwRefCIE10::pedirDiagnosticoPara("Motivo de consulta");
        QString visto;
        bool insertadoHabilitado = false;
        // Kept so it can be put back after the call: the function set next captures locals by
        // reference and must not be called once they are gone.
        const auto anterior = m_clinica->plataforma()->alEjecutar;
        // Receives the window that would otherwise wait for the user. Findings are carried out in
        // locals because QCOMPARE leaves its function with a bare return, which does not compile
        // in a lambda that returns int.
        m_clinica->plataforma()->alEjecutar = [&](QDialog &d) {
            auto &w = static_cast<ZUVwRefCIE10 &>(d);
            visto = control<ui::BotonPlano>(w, "BotonInsertar")->text();
            // A miss: only "Sin información", which cannot be inserted.
            control<QLineEdit>(w, "ItemText")->setText("zzz");
            control<ui::BotonPlano>(w, "ItemBoton")->click();
            control<ui::Rejilla>(w, "Listado")->setFilaSeleccionada(1);
            insertadoHabilitado = control<ui::BotonPlano>(w, "BotonInsertar")->isEnabled();
            control<QLineEdit>(w, "ItemText")->setText("J45");
            control<ui::BotonPlano>(w, "ItemBoton")->click();
            control<ui::Rejilla>(w, "Listado")->setFilaSeleccionada(1);
            control<ui::BotonPlano>(w, "BotonInsertar")->click();
            return d.result();
        };
        core::proVentanaModalMostrar(core::VentanaRefCIE10, 0, 0, 15000, 12000);
        m_clinica->plataforma()->alEjecutar = anterior;
        QCOMPARE(visto, QString("Insertar diagnóstico en: Motivo de consulta"));
        QVERIFY(!insertadoHabilitado);
        QCOMPARE(ZUVwRefCIE10::diagnosticoInsertado(), QString("Asma (J45)"));
        QVERIFY(m_clinica->plataforma()->dialogos.contains("ZUVwRefCIE10"));
    }

    // One result, picked with the mouse on the shown window: the first click
    // on its row enables the insert button, which hands it back.
    void unSoloResultadoConElRaton()
    {
        ZUVwRefCIE10::pedirDiagnosticoPara("Motivo");
        ZUVwRefCIE10 w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(control<QLineEdit>(w, "ItemText"), Qt::LeftButton);
        QTest::keyClicks(control<QLineEdit>(w, "ItemText"), "J450");
        QTest::keyClick(control<QLineEdit>(w, "ItemText"), Qt::Key_Return);
        QCOMPARE(control<ui::Rejilla>(w, "Listado")->filas(), 1);
        // A single result is not chosen by itself; the button waits for the click.
        QVERIFY(!control<ui::BotonPlano>(w, "BotonInsertar")->isEnabled());
        const QRect fila = control<ui::Rejilla>(w, "Listado")
                               ->visualItemRect(control<ui::Rejilla>(w, "Listado")->item(0, 0));
        // An item view takes mouse events on its viewport, and the row's rectangle is in the
        // viewport's coordinates.
        QTest::mouseClick(control<ui::Rejilla>(w, "Listado")->viewport(), Qt::LeftButton, {},
                          fila.center());
        QVERIFY(control<ui::BotonPlano>(w, "BotonInsertar")->isEnabled());
        QTest::mouseClick(control<ui::BotonPlano>(w, "BotonInsertar"), Qt::LeftButton);
        QCOMPARE(ZUVwRefCIE10::diagnosticoInsertado(),
                 QString("Asma predominantemente alérgica (J450)"));
    }

    // A row is chosen and the insert button is ready before the key is pressed, so the empty
    // answer shows that Escape discards the choice.
    void escapeDevuelveVacio()
    {
        ZUVwRefCIE10::pedirDiagnosticoPara("Motivo");
        ZUVwRefCIE10 w;
        QCOMPARE(w.height(), ui::Twips::aPixeles(8895));
        // The window is not shown here, so isVisible would be false; isVisibleTo tells whether the
        // button would appear along with its window.
        QVERIFY(control<ui::BotonPlano>(w, "BotonInsertar")->isVisibleTo(&w));
        control<QLineEdit>(w, "ItemText")->setText("J45");
        control<ui::BotonPlano>(w, "ItemBoton")->click();
        control<ui::Rejilla>(w, "Listado")->setFilaSeleccionada(1);
        QVERIFY(control<ui::BotonPlano>(w, "BotonInsertar")->isEnabled());
        QTest::keyClick(control<ui::Rejilla>(w, "Listado"), Qt::Key_Escape);
        QCOMPARE(ZUVwRefCIE10::diagnosticoInsertado(), QString());
    }

    // With no request pending, the window only looks up and copies. It is 7845 twips high, just
    // where the insert button would begin, against 8895 with a request, and choosing a row leaves
    // the hidden button disabled.
    void consultaSoloYCopia()
    {
        ZUVwRefCIE10 w;
        QCOMPARE(w.height(), ui::Twips::aPixeles(7845));
        QVERIFY(!control<ui::BotonPlano>(w, "BotonInsertar")->isVisibleTo(&w));
        control<QLineEdit>(w, "ItemText")->setText("J45");
        control<ui::BotonPlano>(w, "ItemBoton")->click();
        control<ui::Rejilla>(w, "Listado")->setFilaSeleccionada(2);
        QVERIFY(!control<ui::BotonPlano>(w, "BotonInsertar")->isEnabled());
        // Emptied first so that text from earlier cannot pass for the copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(control<ui::Rejilla>(w, "Listado"), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("Asma predominantemente alérgica (J450)"));
    }

    // Positions are relative to each widget's parent. The list lies inside ListadoFRM with an edge
    // of 15, so it measures 6705 - 30 = 6675 by 5505 - 30 = 5475. The close button ends at 6495 +
    // 1005 = 7500, the window's width.
    void disposicion_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("barra") << "FormBarraTitulo" << QRect(0, 0, 7500, 600);
        QTest::newRow("cerrar") << "FormCerrar" << QRect(6495, 0, 1005, 600);
        QTest::newRow("borde de búsqueda") << "ItemBorde" << QRect(390, 1140, 6720, 600);
        QTest::newRow("texto") << "ItemText" << QRect(510, 1290, 5175, 345);
        QTest::newRow("buscar") << "ItemBoton" << QRect(5880, 1170, 1200, 540);
        QTest::newRow("marco de lista") << "ListadoFRM" << QRect(390, 1950, 6705, 5505);
        QTest::newRow("lista") << "Listado" << QRect(15, 15, 6675, 5475);
        QTest::newRow("borde de lista") << "ListadoBorde" << QRect(0, 0, 6705, 5505);
        QTest::newRow("insertar") << "BotonInsertar" << QRect(390, 7845, 6705, 630);
    }

    void disposicion()
    {
        QFETCH(QString, nombre);
        QFETCH(QRect, twips);
        ZUVwRefCIE10::pedirDiagnosticoPara("Motivo");
        ZUVwRefCIE10 w;
        QCOMPARE(w.width(), ui::Twips::aPixeles(7500));
        auto *c = w.findChild<QWidget *>(nombre);
        QVERIFY(c);
        QCOMPARE(c->geometry(), ui::Twips::aPixeles(QRectF(twips)));
        QCOMPARE(w.findChild<QLabel *>("FormBarraTituloTXT")->text(), QString("CIE10"));
        QCOMPARE(w.findChild<QLabel *>("Label1(1)")->text(), QString("&CÓDIGO O DESCRIPCIÓN"));
        QCOMPARE(control<QLineEdit>(w, "ItemText")->maxLength(), 50);
    }

    void ayudaTranslucida()
    {
        ZUVwRefCIE10 w;
        QString vista;
        double opacidad = 0;
        const auto anterior = m_clinica->plataforma()->alEjecutar;
        // Runs at the point where the help would be open, so it can read the lookup's opacity at
        // that moment. Returning Rejected ends the help at once.
        m_clinica->plataforma()->alEjecutar = [&](QDialog &d) {
            vista = d.objectName();
            opacidad = w.windowOpacity();
            return int(QDialog::Rejected);
        };
        QTest::keyClick(control<QLineEdit>(w, "ItemText"), Qt::Key_F1);
        m_clinica->plataforma()->alEjecutar = anterior;
        QCOMPARE(vista, QString("ZUVwAyudas"));
        // QWidget keeps opacity in steps of 1/255, so the comparison is made in whole steps: 100
        // of 255, about 39%.
        QCOMPARE(qRound(opacidad * 255), 100);
        QCOMPARE(w.windowOpacity(), 1.0);
    }

    // A store set up without the ICD-10 file: the window says there is
    // nothing to search, never "Sin información" as if the search had run.
    void sinDatosLoDice()
    {
        QTemporaryDir vacia;
        QVERIFY(vacia.isValid());
        // A second clinic with its own platform, made from a folder without CSV files: its store
        // is valid but holds no codes. It is declared before the window and so outlives it; the
        // session's connection is put back by the next init.
        ClinicaPrueba sinDatos(vacia.path());
        QVERIFY(sinDatos.valida());
        data::sesion().ZUVGLvConexionReferencia = sinDatos.cadenaReferencia();
        ZUVwRefCIE10 w;
        control<QLineEdit>(w, "ItemText")->setText("asma");
        control<ui::BotonPlano>(w, "ItemBoton")->click();
        QCOMPARE(filas(w), QStringList{"Sin datos CIE10|"});
        const QStringList textos = sinDatos.plataforma()->textos();
        // One message and no error: an empty store is announced as a notice, not as a failed
        // search.
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.first().contains("está vacía"), qPrintable(textos.first()));
        QVERIFY(sinDatos.erroresMostrados().isEmpty());
    }

    void busquedaFallidaSeInforma()
    {
        ZUVwRefCIE10 w;
        control<QLineEdit>(w, "ItemText")->setText("J45");
        control<ui::BotonPlano>(w, "ItemBoton")->click();
        // Two rows must be listed first, so that the 0 below shows the failed search clearing old
        // results. The same window stays in use while the connection changes, so it has to read
        // the session at search time.
        QCOMPARE(control<ui::Rejilla>(w, "Listado")->filas(), 2);
        // A store without the table.
        data::sesion().ZUVGLvConexionReferencia = m_clinica->cadenaDatos();
        control<QLineEdit>(w, "ItemText")->setText("asma");
        control<ui::BotonPlano>(w, "ItemBoton")->click();
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QCOMPARE(control<ui::Rejilla>(w, "Listado")->filas(), 0);
        QFile log(m_clinica->programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Without trimmed, a final line break would make the last piece empty.
        const QString linea = QString::fromUtf8(log.readAll()).trimmed().split('\n').last();
        QVERIFY(linea.contains("|proBuscarDx_proPUT_LoadListado|"));
        QVERIFY(linea.contains("ZUVwRefCIE10"));
        QVERIFY(linea.contains("Descripcion LIKE ? ESCAPE"));
        // The log holds the SQL with its placeholder but not the text that was typed.
        QVERIFY(!linea.contains("asma"));
    }
};

QTEST_MAIN(TstZUVwRefCIE10)
#include "tst_zuvwrefcie10.moc"
