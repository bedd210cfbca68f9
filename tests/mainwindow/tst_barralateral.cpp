/*
 * Exercises the side bar of a patient's documents: the summary worked out from the document list,
 * the line counting pending documents, the grid of recent documents and the button that opens the
 * template menu. The summary tests call a static function with a list and a date; the others build
 * a real bar and menu around a small record of which drop-down is open. What the bar reads comes
 * from the global session, which init() resets, and from pending files in a temporary folder.
 * Calls that would open document windows land in a shared list of texts, so a test can compare
 * exactly what was asked for.
 */
#include "app/Programa.h"
#include "core/Regional.h"
#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "fixtures/DocumentosFalsos.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/ListaDocumentosConsulta.h"
#include "mainwindow/ListaDocumentosGrid.h"
#include "mainwindow/Pendientes.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace mainwindow;

namespace
{

// The documents' windows, written down in place of the program's own.
DocumentosFalsos &suplente()
{
    // One object for the whole run: the substitutions point at it and the tests read its call
    // list, so init() has to empty that list each time.
    static DocumentosFalsos documentos;
    return documentos;
}

// Stands in for the owner of the drop-down panels. It keeps the code of the open one, 0 meaning
// none, and counts the requests to close, so a test can tell a real close from a code that was
// merely overwritten.
class DesplegablesPrueba : public Desplegables
{
public:
    int codigo = 0;
    int cierres = 0;
    int ZUVLCvVisibleMenuLista() const override { return codigo; }
    void fijarVisibleMenuLista(int c) override { codigo = c; }
    void proAPP_proMenuListaCERRAR() override
    {
        ++cierres;
        codigo = 0;
    }
};

// A row of the document list dated `fecha` (dd/MM/yyyy).
QStringList filaDoc(int no, const QString &fecha, const QString &tabla = "HC")
{
    // The columns follow the order the code under test reads: summary text, number, table, title,
    // date and author. The tests later pick the number and the table out again with ColDocNo and
    // ColDocTBL.
    return {QString("Doc %1\r\n\r\nX\r\nBeto").arg(no),
            QString::number(no),
            tabla,
            "Historia clínica",
            fecha,
            "Beto"};
}

} // namespace

class TstBarraLateral : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_carpeta;
    // Optional because the substitutions can only start in initTestCase(), not when the test
    // object is built. Once emplaced they last until that object is destroyed.
    std::optional<core::Sustitucion<core::Documentos>> m_enLugarDeDocumentos;
    std::optional<core::Sustitucion<core::VisorDocumentos>> m_enLugarDelVisor;
    // The pending-documents window opens nothing here: the launch is what is seen.
    std::optional<core::SustitucionVentana> m_sinPendientes;

    // Writes one pending-document file, one value per line: table, title, record number, a fixed
    // "P" and author. A failed QVERIFY in here marks the test as failed but returns only from this
    // helper, so the calling test goes on.
    void pendiente(const QString &nombre, const QString &noHistoria, const QString &autor)
    {
        QVERIFY(data::Texto::escribirLineas(m_carpeta->filePath(nombre),
                                            {"HC", "Historia clínica", noHistoria, "P", autor},
                                            data::Texto::Respaldo::Rechazar)
                    .ok);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The program's own pieces are installed first and the substitutes afterwards, so the
        // substitutes are what the bar meets during the tests.
        QVERIFY(app::instalarPrograma().isEmpty());
        m_enLugarDeDocumentos.emplace(&suplente());
        m_enLugarDelVisor.emplace(&suplente().visor);
        m_sinPendientes.emplace(core::VentanaDocumentosPendientes, core::FabricaVentana());
    }

    void init()
    {
        // Replacing the folder also deletes the previous one with its files, so pending documents
        // of one test are not counted in the next.
        m_carpeta = std::make_unique<QTemporaryDir>();
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Beto";
        // The fixed sign-in date is what "Hoy" and "Hace 5 días" are measured from, so the results
        // don't depend on the day the tests run.
        s.ZUVGLvSesionFecha = QDate(2024, 3, 7);
        s.ZUVGLvCarpetaRecuperacion = data::Carpetas::conSeparador(m_carpeta->path());
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        s.ZUVGLvPacienteNoHistoria = "H1";
        suplente().llamadas.clear();
        s.ZUVGLvVentanaModalCodigo = 0;
    }

    void resumenSinDocumentos()
    {
        // An empty list has neither a first nor a last document, so both date lines fall back to
        // the same words.
        const ResumenBarra r = BarraLateral::resumen({}, QDate(2024, 3, 7));
        QCOMPARE(r.linea1, QString("Aún no"));
        QCOMPARE(r.linea2, QString("Aún no"));
        QCOMPARE(r.linea3, QString("Sin documentos"));
        QCOMPARE(r.estado, QString("SIN DOCUMENTOS"));
        QVERIFY(r.recientes.isEmpty());
    }

    void resumenDeUnDocumento()
    {
        // With a single document the newest and the oldest are the same one, so both lines name
        // it: 06/03 seen from 07/03 is "Ayer".
        const ResumenBarra r = BarraLateral::resumen({filaDoc(4, "06/03/2024")}, QDate(2024, 3, 7));
        QCOMPARE(r.linea1, QString("Ayer"));
        QCOMPARE(r.linea2, QString("Ayer"));
        QCOMPARE(r.linea3, QString("1 documentos"));
        QCOMPARE(r.estado, QString("DOCUMENTOS"));
    }

    // A document dated after the sign-in date names its date, not "Hoy".
    void resumenConFechaPosterior()
    {
        const ResumenBarra r = BarraLateral::resumen(
            {filaDoc(5, "08/03/2024"), filaDoc(4, "06/03/2024")}, QDate(2024, 3, 7));
        QCOMPARE(r.linea1, QString("08/MAR/2024"));
        QCOMPARE(r.linea2, QString("Ayer"));
    }

    void resumenDeSieteDocumentos()
    {
        QVector<QStringList> lista;
        // Builds the list newest first. Number 9 gets day 9 - 2 = 7 and number 3 gets day 1; odd
        // numbers go to "HC" and even ones to "EVO", so a row mixed up with its neighbour would
        // show in the table column.
        for (int no = 9; no >= 3; --no)
            lista << filaDoc(no, QString("%1/03/2024").arg(no - 2, 2, 10, QChar('0')),
                             no % 2 ? "HC" : "EVO");
        const ResumenBarra r = BarraLateral::resumen(lista, QDate(2024, 3, 7));
        QCOMPARE(r.linea1, QString("Hoy"));
        // The second line describes the last entry of the list, 01/03, six days before 07/03.
        QCOMPARE(r.linea2, QString("Hace 6 días, el VIE 01/MAR"));
        QCOMPARE(r.linea3, QString("7 documentos"));
        // The summary counts all seven documents but keeps just the first five, numbers 9 down to
        // 5, in the order they came.
        QCOMPARE(r.recientes.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(r.recientes.at(i).value(ColDocNo), QString::number(9 - i));
            QCOMPARE(r.recientes.at(i).value(ColDocTBL), QString((9 - i) % 2 ? "HC" : "EVO"));
        }
    }

    void limpiarYCargar()
    {
        // The bar and the menu keep using the address of d, so d is declared first here and in the
        // tests below, and is destroyed last.
        DesplegablesPrueba d;
        MenuPlantillas menu(&d);
        BarraLateral barra(&d, &menu);
        QCOMPARE(barra.findChild<QLabel *>("ModuloPACBarraL_LBLTitulo(2)")->text(),
                 QString("PRIMER ATENCIÓN | DOCUMENTO"));
        auto *estado = barra.findChild<QLabel *>("ModuloPACBarraL_LSTestado");
        auto *marco = barra.findChild<QFrame *>("ModuloPACBarraL_LSTfrm");
        // The status shows in the white frame while the grid is hidden.
        QCOMPARE(estado->text(), QString("DOCUMENTOS"));
        QCOMPARE(estado->parentWidget(), marco);
        // The bar is never shown in these tests, so isVisible() would be false for everything
        // inside it. isHidden() tells whether a widget was hidden on its own account.
        QVERIFY(!marco->isHidden());
        QVERIFY(barra.grid()->isHidden());
        QVERIFY(!barra.botonAgregar()->isEnabled());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(barra.linea(i)->text().isEmpty());

        // Three files belong to the signed-in user and the fourth to Ana. The line further down
        // must say 3, so the author counts as well as the patient.
        pendiente("a.zuvkxdr", "H1", "Beto");
        pendiente("b.zuvkxdr", "H1", "Beto");
        pendiente("c.zuvkxdr", "H1", "Beto");
        pendiente("d.zuvkxdr", "H1", "Ana");
        // Reads the pending files into the session. It has to run before the bar is loaded,
        // because the bar counts what the session holds.
        Pendientes::proAPP_proRecuperacionCARGAR();
        data::sesion().ZUVGLvDocumentosLista = {filaDoc(8, "07/03/2024"), filaDoc(7, "02/03/2024")};
        barra.proModuloPAC_proBarraCARGAR("H1");
        QCOMPARE(barra.linea(1)->text(), QString("Hoy"));
        // The oldest row is dated 02/03, a Saturday, and 7 - 2 = 5 days have passed.
        QCOMPARE(barra.linea(2)->text(), QString("Hace 5 días, el SÁB 02/MAR"));
        QCOMPARE(barra.linea(3)->text(), QString("2 documentos"));
        QCOMPARE(barra.linea(4)->text(), QString("Se encontró 3 documentos"));
        QCOMPARE(barra.linea(4)->palette().color(QPalette::WindowText), ui::vbColor(13402112));
        QVERIFY(barra.pendientesEnlace());
        QCOMPARE(barra.linea(4)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(estado->text(), QString("DOCUMENTOS"));
        // Grid and status frame take turns: with documents the grid shows, and without them the
        // white frame comes back.
        QVERIFY(!barra.grid()->isHidden());
        QCOMPARE(barra.grid()->rowCount(), 2);
        QCOMPARE(GridDocumentos::celda(barra.grid(), 1, ColDocNo), QString("7"));
        QVERIFY(barra.botonAgregar()->isEnabled());

        // Another patient without documents nor pending files.
        data::sesion().ZUVGLvDocumentosLista.clear();
        // Taking the right away here makes the next load disable the add button, which the last
        // check of this test looks at.
        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = false;
        // H1's pending files are still in the session, so "Ninguno" also shows that they are not
        // counted for another patient.
        barra.proModuloPAC_proBarraCARGAR("H2");
        QCOMPARE(barra.linea(1)->text(), QString("Aún no"));
        QCOMPARE(barra.linea(2)->text(), QString("Aún no"));
        QCOMPARE(barra.linea(3)->text(), QString("Sin documentos"));
        QCOMPARE(barra.linea(4)->text(), QString("Ninguno"));
        QCOMPARE(barra.linea(4)->palette().color(QPalette::WindowText), ui::vbColor(8421504));
        QVERIFY(!barra.pendientesEnlace());
        QCOMPARE(estado->text(), QString("SIN DOCUMENTOS"));
        QVERIFY(!marco->isHidden());
        QVERIFY(barra.grid()->isHidden());
        QCOMPARE(barra.grid()->rowCount(), 0);
        QVERIFY(!barra.botonAgregar()->isEnabled());
    }

    void unPendienteYRefresco40()
    {
        DesplegablesPrueba d;
        MenuPlantillas menu(&d);
        BarraLateral barra(&d, &menu);
        pendiente("a.zuvkxdr", "H1", "Beto");
        Pendientes::proAPP_proRecuperacionCARGAR();
        barra.proModuloPAC_proBarraCARGAR("H1");
        QCOMPARE(barra.linea(4)->text(), QString("Se encontró un documento"));
        // The editor kept one more entry as pending (refresh code 40).
        data::sesion().ZUVGLvPendientesPacientes << "H1";
        // The folder still holds a single file. The line becomes 2 because this call counts how
        // often "H1" stands in the session list, where each pending document has its own entry.
        barra.proModuloPAC_proBarraPENDIENTES("H1");
        QCOMPARE(barra.linea(4)->text(), QString("Se encontró 2 documentos"));
    }

    void clicEnPendientes()
    {
        DesplegablesPrueba d;
        MenuPlantillas menu(&d);
        BarraLateral barra(&d, &menu);
        // References, not copies: each later check sees the state at that moment without fetching
        // it again.
        const QStringList &llamadas = suplente().llamadas;
        const int &ventana = data::sesion().ZUVGLvVentanaModalCodigo;

        barra.proModuloPAC_proBarraCARGAR("H1");
        QTest::mouseClick(barra.linea(4), Qt::LeftButton); // "Ninguno" is no link
        QVERIFY(llamadas.isEmpty());
        QCOMPARE(ventana, 0);

        pendiente("a.zuvkxdr", "H1", "Beto");
        pendiente("b.zuvkxdr", "H1", "Beto");
        Pendientes::proAPP_proRecuperacionCARGAR();
        barra.proModuloPAC_proBarraCARGAR("H1");
        // Only the fourth line is a link. A click on the document count opens nothing even when
        // there are pending files.
        QTest::mouseClick(barra.linea(3), Qt::LeftButton);
        QVERIFY(llamadas.isEmpty());
        // The pending window is filled for this patient, then opened (code 14),
        // and the line is counted again afterwards.
        QFile::remove(m_carpeta->filePath("b.zuvkxdr"));
        QTest::mouseClick(barra.linea(4), Qt::LeftButton);
        QCOMPARE(llamadas, QStringList{"pendientes 0 H1"});
        QCOMPARE(ventana, 14);
        QCOMPARE(barra.linea(4)->text(), QString("Se encontró un documento"));

        // Cleared (no patient), the empty line is no link any more.
        suplente().llamadas.clear();
        data::sesion().ZUVGLvVentanaModalCodigo = 0;
        barra.proModuloPAC_proBarraLIMPIAR();
        QVERIFY(!barra.pendientesEnlace());
        QTest::mouseClick(barra.linea(4), Qt::LeftButton);
        QVERIFY(llamadas.isEmpty());
        QCOMPARE(ventana, 0);
    }

    void documentoRecienteElegido()
    {
        DesplegablesPrueba d;
        MenuPlantillas menu(&d);
        BarraLateral barra(&d, &menu);
        ListaDocumentos lista(&d);
        // The bar has to know the full list, so that a document picked in the bar can be marked
        // there too.
        barra.establecerLista(&lista);
        const QStringList &abierto = suplente().llamadas;
        data::sesion().ZUVGLvDocumentosLista = {filaDoc(8, "07/03/2024"),
                                                filaDoc(7, "02/03/2024", "EVO")};
        // The full list is loaded from the same session rows, so row 1 is document 7 in both
        // grids.
        lista.proModuloDOC_proListaCARGAR();
        barra.proModuloPAC_proBarraCARGAR("H1");
        // Some drop-down is taken as open, to see that choosing a document closes it.
        d.codigo = 3;
        barra.grid()->selectRow(1);
        // Patient, table, number, title, date and author must all come from the chosen row; the
        // session supplies just the patient.
        QCOMPARE(abierto, QStringList{"abrir H1|EVO|7|Historia clínica|02/03/2024|Beto|True"});
        QCOMPARE(d.codigo, 0);
        // The choice moves to the full list: its row 1 stays selected while the bar's own grid
        // ends with no selection.
        QCOMPARE(GridDocumentos::seleccionada(lista.grid()), 1);
        QCOMPARE(GridDocumentos::seleccionada(barra.grid()), -1);
    }

    void botonAgregar()
    {
        DesplegablesPrueba d;
        // Declared ahead of the menu and the bar that receive its address, so it is still alive
        // when they are destroyed.
        QWidget ventana;
        MenuPlantillas menu(&d, &ventana);
        BarraLateral barra(&d, &menu, &ventana);
        barra.proModuloPAC_proBarraCARGAR("H1");
        d.codigo = 3; // the search panel stays open
        barra.botonAgregar()->click();
        QCOMPARE(d.cierres, 0);
        // The code goes from 3 straight to 4 with no close request counted. The second click on
        // the same button hides the menu and brings the code back to 0.
        QCOMPARE(d.codigo, 4);
        QVERIFY(!menu.isHidden());
        barra.botonAgregar()->click();
        QCOMPARE(d.codigo, 0);
        QVERIFY(menu.isHidden());

        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = false;
        // Called directly rather than through the button, so the handler itself has to refuse when
        // the create right is missing.
        barra.proAgregarClick();
        QVERIFY(menu.isHidden());
        QCOMPARE(d.codigo, 0);
    }

    void clicEnElFondoCierraElDesplegable()
    {
        DesplegablesPrueba d;
        MenuPlantillas menu(&d);
        BarraLateral barra(&d, &menu);
        // With code 0 a click on the background must not even ask for a close. With code 1 it asks
        // exactly once.
        QTest::mouseClick(&barra, Qt::LeftButton);
        QCOMPARE(d.cierres, 0); // nothing open
        d.codigo = 1;
        QTest::mouseClick(&barra, Qt::LeftButton);
        QCOMPARE(d.cierres, 1);
        QCOMPARE(d.codigo, 0);
    }
};

QTEST_MAIN(TstBarraLateral)
#include "tst_barralateral.moc"
