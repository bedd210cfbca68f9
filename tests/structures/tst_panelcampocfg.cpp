#include "core/Textos.h"
#include "fixtures/CajasReales.h"
#include "fixtures/Controles.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"
#include "structures/NombresCampo.h"
#include "structures/PanelCampoCFG.h"
#include "structures/PanelCampos.h"
#include "structures/PanelesPrueba.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace structures;
using panelesprueba::fila;
using panelesprueba::nueva;

namespace
{

int tw(float cm)
{
    return qRound(double(cm) * 566.92914);
}

} // namespace

class TstPanelCampoCFG : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    static QVector<CampoRegistro> todos()
    {
        const QStringList tipos = {"TXTCT", "TXTAM", "NUMER", "NUMIN", "LSTDO", "LSTBD", "OSINO",
                                   "FECHA", "IMGEN", "BUSBD", "CPOCA", "TTULO", "TTSEP"};
        QVector<CampoRegistro> r;
        for (int i = 0; i < tipos.size(); ++i)
            r << fila(i + 1, "cpo" + tipos.at(i), tipos.at(i), true, i == 2 ? "1234,5" : "");
        return r;
    }

    static void panelConfiguracion(APLwDocumentosAdmin &w)
    {
        control<ui::BotonPlano>(w, "BotonPaneles")->click();
        control<ui::BotonPlano>(w, "BotonPanelesMenuBTN(3)")->click();
    }

    // The field selected by a click on its title, with the panel shown.
    static void elegir(APLwDocumentosAdmin &w, int indice)
    {
        if (!w.configuracionVisible())
            panelConfiguracion(w);
        QTest::mouseClick(control<QLabel>(w, QString("DocumentoOBJ_TTL(%1)").arg(indice)),
                          Qt::LeftButton);
    }

    // A new structure of every kind, titled and named, shown, its first
    // field chosen with the configuration panel.
    static void nuevaConNombre(APLwDocumentosAdmin &w)
    {
        nueva(w, todos());
        QVERIFY(activa(w));
        control<QLineEdit>(w, "ItemText(1)")->setText("Prueba");
        control<QLineEdit>(w, "ItemText(2)")->setText("DocumentoPrueba");
        elegir(w, 1);
    }

    static PanelCampoCFG *cfg(APLwDocumentosAdmin &w)
    {
        return control<PanelCampoCFG>(w, "PanelCampoCFG_FRM");
    }

    static QLineEdit *txt(APLwDocumentosAdmin &w, int i)
    {
        return control<QLineEdit>(w, QString("PanelCampoCFG_ItemTXT(%1)").arg(i));
    }

    // Clicks input `e`, selects what it holds and types `texto` over it.
    static void teclearEn(QLineEdit *e, const QString &texto)
    {
        QTest::mouseClick(e, Qt::LeftButton);
        QTRY_VERIFY(e->hasFocus());
        e->selectAll();
        QTest::keyClicks(e, texto);
    }

    // A new structure whose first field stands 5 cm from the left, with
    // `ancho` typed as its width and Tab pressed; the width's input.
    static QLineEdit *anchoTecleado(APLwDocumentosAdmin &w, const QString &ancho)
    {
        nuevaConNombre(w);
        QLineEdit *lateral = txt(w, 3);
        teclearEn(lateral, "5");
        QTest::keyClick(lateral, Qt::Key_Tab);
        QLineEdit *e = txt(w, 5);
        teclearEn(e, ancho);
        QTest::keyClick(e, Qt::Key_Tab);
        return e;
    }

    // `texto` typed into input `e` and Tab pressed: refused, said once, the
    // input given the focus back in its window, active again.
    static void rechazadaAlSalir(APLwDocumentosAdmin &w, const CajasReales &cajas, QLineEdit *e,
                                 const QString &texto)
    {
        teclearEn(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        QTRY_COMPARE(cajas.mostradas(), 1);
        QTRY_VERIFY(e->hasFocus());
        QTRY_COMPARE(QApplication::activeWindow(), &w);
    }

    // The first field's lateral margin and width, as the grid holds them.
    static QVector<float> parDelCampo(APLwDocumentosAdmin &w)
    {
        const ModeloCampos &c = w.PanelCamposLST();
        return {c.celda(1, int(ColCampos::MLateral)).toFloat(),
                c.celda(1, int(ColCampos::TAncho)).toFloat()};
    }

    static QLineEdit *lst(APLwDocumentosAdmin &w, int i)
    {
        return control<QLineEdit>(w, QString("PanelCampoCFG_ItemLST(%1)").arg(i));
    }

    static QLabel *chk(APLwDocumentosAdmin &w, int i)
    {
        return control<QLabel>(w, QString("PanelCampoCFG_ItemCHK(%1)").arg(i));
    }

    static qint64 borde(APLwDocumentosAdmin &w, const QString &nombre)
    {
        return control<QFrame>(w, nombre)->property("BorderColor").toLongLong();
    }

    static qint64 colorDe(QWidget *l)
    {
        return ui::vbColor(l->palette().color(QPalette::WindowText));
    }

    static bool activa(QWidget &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        return QTest::qWaitForWindowActive(&w);
    }

    // Leaves input `i` for the title input, as a click there would.
    static void salir(APLwDocumentosAdmin &w, QWidget *desde, QWidget *hacia)
    {
        desde->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(desde->hasFocus());
        hacia->setFocus(Qt::MouseFocusReason);
        QTest::qWait(20);
        Q_UNUSED(w)
    }

    QStringList mensajes() const { return m_clinica->plataforma()->textos(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    void init() { QVERIFY(panelesprueba::empezar(*m_clinica)); }

    // ---- the rules without a window -------------------------------------------

    void nombreEscrito_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("letra") << "x"
                               << "cpox";
        QTest::newRow("prefijo solo") << "cpo"
                                      << "";
        QTest::newRow("vacío") << ""
                               << "";
        QTest::newRow("delante") << "acpo1"
                                 << "cpoa1";
        QTest::newRow("prefijo roto") << "cpHola"
                                      << "cpocpHola";
        QTest::newRow("repetido") << "cpoXcpo"
                                  << "cpoX";
    }

    void nombreEscrito()
    {
        QFETCH(QString, texto);
        QFETCH(QString, nombre);
        QCOMPARE(nombreCampoEscrito(texto), nombre);
    }

    void geometria_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<double>("cm");
        QTest::newRow("coma") << "2,5" << true << 2.5;
        QTest::newRow("punto") << "2.5" << true << 2.5;
        QTest::newRow("máximo") << "21" << true << 21.0;
        QTest::newRow("encima") << "21,1" << false << 0.0;
        QTest::newRow("cero") << "0" << false << 0.0;
        QTest::newRow("cero coma cero") << "0,0" << false << 0.0;
        QTest::newRow("cero con dos decimales") << "0,00" << false << 0.0;
        QTest::newRow("coma sola") << "," << false << 0.0;
        QTest::newRow("cero coma") << "0," << false << 0.0;
        QTest::newRow("vacío") << "" << false << 0.0;
        QTest::newRow("texto") << "abc" << false << 0.0;
        // Typed as a person writes numbers: "." before three digits groups thousands.
        QTest::newRow("mil quinientos") << "1.500" << false << 0.0;
        QTest::newRow("miles y coma") << "1.234,5" << false << 0.0;
        QTest::newRow("punto decimal") << "12.5" << true << 12.5;
    }

    void geometria()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceptada);
        QFETCH(double, cm);
        double v = 0;
        QCOMPARE(geometriaAceptada(texto, &v), aceptada);
        if (aceptada)
            QCOMPARE(v, cm);
    }

    void pasos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("arriba");
        QTest::addColumn<QString>("nuevo");
        QTest::newRow("baja a 0,8") << "0,9" << false << "0,8";
        QTest::newRow("no baja de 0,8") << "0,8" << false << "";
        QTest::newRow("sube a 21") << "20,9" << true << "21,0";
        QTest::newRow("no pasa de 21") << "21,0" << true << "";
        QTest::newRow("con punto") << "1.5" << true << "1,6";
        QTest::newRow("no es número") << "x" << true << "";
    }

    void pasos()
    {
        QFETCH(QString, texto);
        QFETCH(bool, arriba);
        QFETCH(QString, nuevo);
        QCOMPARE(pasoGeometria(texto, arriba), nuevo);
    }

    // A name written for a new field is refused on leaving the name box when
    // the save and the import refuse it, and when it is a word a store
    // reserves, in any letter case, pasted with the mouse; the ordinary
    // names beside them are taken.
    void nombresReservados()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        QLineEdit *e = txt(w, 1);
        QLineEdit *titulo = txt(w, 2);
        e->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(e->hasFocus());
        int avisos = 0;
        for (const QString &nombre :
             nombrescampo::enTodaForma(nombrescampo::kColumnasFijas + nombrescampo::kReservadas +
                                       nombrescampo::kDelSistema)) {
            e->setText(nombre);
            titulo->setFocus(Qt::MouseFocusReason);
            ++avisos;
            QTRY_COMPARE(mensajes().size(), avisos);
            QCOMPARE(mensajes().last(), QString("Esa palabra no sirve. Por favor cambiarla"));
            QTRY_VERIFY2(e->hasFocus(), qPrintable(nombre));
            QCOMPARE(borde(w, "PanelCampoCFG_ItemTXT_MCO(1)"), 5987062);
        }
        for (const QString &nombre : nombrescampo::kComunes) {
            e->setText(nombre);
            titulo->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY2(titulo->hasFocus(), qPrintable(nombre));
            QCOMPARE(mensajes().size(), avisos);
            QCOMPARE(borde(w, "PanelCampoCFG_ItemTXT_MCO(1)"), 14737632);
            QCOMPARE(w.PanelCamposLST().fila(1).Campo, nombre);
            e->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(e->hasFocus());
        }
    }

    // ---- preparation ------------------------------------------------------------

    void secciones_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("tamano");
        QTest::addColumn<bool>("formato");
        QTest::addColumn<bool>("config");
        const QStringList tipos = {"TXTCT", "TXTAM", "NUMER", "NUMIN", "LSTDO", "LSTBD", "OSINO",
                                   "FECHA", "IMGEN", "BUSBD", "CPOCA", "TTULO", "TTSEP"};
        const QString tamano = "TXTCT NUMER NUMIN", formato = "NUMER NUMIN FECHA CPOCA",
                      config = "LSTDO NUMIN LSTBD FECHA BUSBD CPOCA";
        for (int i = 0; i < tipos.size(); ++i) {
            const QString &t = tipos.at(i);
            QTest::newRow(qPrintable(t))
                << i + 1 << tamano.contains(t) << formato.contains(t) << config.contains(t);
        }
    }

    void secciones()
    {
        QFETCH(int, indice);
        QFETCH(bool, tamano);
        QFETCH(bool, formato);
        QFETCH(bool, config);
        APLwDocumentosAdmin w;
        nueva(w, todos());
        elegir(w, indice);
        QFrame *g[3] = {control<QFrame>(w, "PanelCampoCFG_FRMCPOtamaño"),
                        control<QFrame>(w, "PanelCampoCFG_FRMCPOformato"),
                        control<QFrame>(w, "PanelCampoCFG_FRMCPOconfig")};
        QCOMPARE(!g[0]->isHidden(), tamano);
        QCOMPARE(!g[1]->isHidden(), formato);
        QCOMPARE(!g[2]->isHidden(), config);
        QCOMPARE(lst(w, 1)->isEnabled(), tamano);
        QCOMPARE(lst(w, 2)->isEnabled(), formato);
        QCOMPARE(control<QPlainTextEdit>(w, "PanelCampoCFG_ItemTXT(7)")->isEnabled(), config);
        // Stacked from 4500 twips down in the order size, format, configuration.
        int arriba = 4500;
        const int altos[3] = {960, 960, 2730};
        for (int i = 0; i < 3; ++i) {
            if (g[i]->isHidden())
                continue;
            QCOMPARE(ui::Twips::dePixeles(g[i]->y()), arriba);
            arriba += altos[i];
        }
        QCOMPARE(cfg(w)->altoContenido(), arriba);
        for (int i = 1; i <= 6; ++i)
            QVERIFY(txt(w, i)->isEnabled());
        QCOMPARE(control<ui::BotonPlano>(w, "PanelCampoCFG_FRMCPOconfigBTNaplicar")
                     ->property("Imagen")
                     .toString(),
                 QString("icoSaved"));
        QCOMPARE(colorDe(control<QLabel>(w, "PanelCampoCFG_ItemTXT_TTL(1)")), 12431016);
        QCOMPARE(borde(w, "PanelCampoCFG_ItemTXT_MCO(1)"), 14737632);
    }

    void fechaAltoDelContenido()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        elegir(w, 8);
        QCOMPARE(cfg(w)->altoContenido(), 4500 + 960 + 2730);
        QCOMPARE(lst(w, 2)->property("Tag").toString().split("¶").size(), 12);
    }

    void mostrarLaFila()
    {
        APLwDocumentosAdmin w;
        QVector<CampoRegistro> filas = todos();
        filas[2].Formato = "#.##0";
        filas[2].Requerido = false;
        filas[2].MLateral = 2;
        filas[2].TAlto = 0.8f;
        nueva(w, filas);
        elegir(w, 3);
        QCOMPARE(txt(w, 1)->text(), QString("cpoNUMER"));
        QCOMPARE(txt(w, 2)->text(), QString("Título cpoNUMER"));
        QCOMPARE(txt(w, 3)->text(), QString("2,0"));
        QCOMPARE(txt(w, 4)->text(), QString("6,0"));
        QCOMPARE(txt(w, 5)->text(), QString("5,0"));
        QCOMPARE(txt(w, 6)->text(), QString("0,8"));
        QCOMPARE(lst(w, 1)->text(), QString("Byte (0 a 255)"));
        QCOMPARE(lst(w, 2)->text(), QString("#.##0"));
        QCOMPARE(chk(w, 1)->property("Tag").toString(), QString("NO"));
        QCOMPARE(chk(w, 1)->property("Imagen").toString(), QString("icoEstadoOFF"));
        QCOMPARE(chk(w, 2)->property("Tag").toString(), QString("SI"));
        QCOMPARE(chk(w, 2)->property("Imagen").toString(), QString("icoEstadoON"));
        // Filling writes nothing back.
        QCOMPARE(w.PanelCamposLST().fila(3), filas.at(2));
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        QVERIFY(!cfg(w)->ZUVADMvCampoCFGCargando());
        QCOMPARE(w.DocumentoPAG()->campo(3).titulo.width(), tw(5));
    }

    // Opened on a freshly opened window, before any field was selected, the
    // panel shows what it shows once a field was selected and let go.
    void recienAbiertoSinCampo()
    {
        APLwDocumentosAdmin w;
        QVERIFY(activa(w));
        panelConfiguracion(w);
        QVERIFY(w.configuracionVisible());
        QVERIFY(cfg(w)->isVisible());
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(!txt(w, i)->isEnabled());
            QCOMPARE(txt(w, i)->text(), QString(i >= 3 ? "1,0" : ""));
        }
    }

    void limpioYDeshabilitado()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        elegir(w, 4);
        w.DocumentoPAG()->proDocumentoSEL_Quitar(false);
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(!txt(w, i)->isEnabled());
            QCOMPARE(txt(w, i)->text(), QString(i >= 3 ? "1,0" : ""));
            QCOMPARE(colorDe(control<QLabel>(w, QString("PanelCampoCFG_ItemTXT_TTL(%1)").arg(i))),
                     12632256);
            QCOMPARE(borde(w, QString("PanelCampoCFG_ItemTXT_MCO(%1)").arg(i)), 16250356);
        }
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(chk(w, i)->property("Tag").toString(), QString());
            QCOMPARE(chk(w, i)->property("Imagen").toString(), QString("icoEstadoOX"));
            QCOMPARE(lst(w, i)->text(), QString());
            QCOMPARE(lst(w, i)->property("Tag").toString(), QString());
        }
        QVERIFY(!control(w, "PanelCampoCFG_ItemTXT_BTNup(5)")->isEnabled());
        QCOMPARE(cfg(w)->altoContenido(), 4500);
        // The selected field's row was left as it was.
        QCOMPARE(w.PanelCamposLST().fila(4), todos().at(3));
    }

    void guardadaNombreYTamanoGrises()
    {
        QVERIFY(panelesprueba::guardada(*m_clinica, "DocumentoG", {"TXTCT", "NUMER"}));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoG");
        elegir(w, 1);
        QVERIFY(!txt(w, 1)->isEnabled());
        QCOMPARE(txt(w, 1)->text(), QString("cpo1"));
        QVERIFY(!lst(w, 1)->isEnabled());
        QVERIFY(!control(w, "PanelCampoCFG_ItemLST_BTN(1)")->isEnabled());
        QCOMPARE(lst(w, 1)->text(), QString("50"));
        QVERIFY(!control(w, "PanelCampoCFG_FRMCPOtamaño")->isHidden());
        for (int i = 2; i <= 6; ++i)
            QVERIFY(txt(w, i)->isEnabled());
        QVERIFY(chk(w, 1)->isEnabled());
        QCOMPARE(chk(w, 1)->property("Tag").toString(), QString("SI"));
        // A number keeps its format editable.
        elegir(w, 2);
        QVERIFY(!lst(w, 1)->isEnabled());
        QVERIFY(lst(w, 2)->isEnabled());
        QCOMPARE(lst(w, 2)->text(), QString("0,00"));
    }

    void listaDeTamanos_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("texto") << 1
                               << QStringList{"5", "10", "20", "30", "50", "100", "200", "250", ""};
        QTest::newRow("número") << 3
                                << QStringList{"Byte (0 a 255)", "Entero (-32.768 a 32.767 )",
                                               "Largo (-2.147.483.648 a 2.147.483.647)", ""};
    }

    void listaDeTamanos()
    {
        QFETCH(int, indice);
        QFETCH(QStringList, items);
        APLwDocumentosAdmin w;
        nueva(w, todos());
        elegir(w, indice);
        control<ui::BotonPlano>(w, "PanelCampoCFG_ItemLST_BTN(1)")->click();
        auto *lista = control<QTreeWidget>(w, "PanelCampoCFG_ItemLST_ListaLST");
        QStringList vistos;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            vistos << lista->topLevelItem(i)->text(0);
        QCOMPARE(vistos, items);
        QCOMPARE(lista->headerItem()->text(0), QString("Ítem"));
        QCOMPARE(cfg(w)->ZUVADMvPanelCampoCFG_ItemLSTINDEX(), 1);
        // Above the box, as wide as its frame.
        auto *frm = control<QFrame>(w, "PanelCampoCFG_ItemLST_ListaFRM");
        QVERIFY(!frm->isHidden());
        const QRect marco =
            ui::Twips::dePixeles(control(w, "PanelCampoCFG_ItemLST_MCO(1)")->geometry());
        const int grupo = ui::Twips::dePixeles(control(w, "PanelCampoCFG_FRMCPOtamaño")->y());
        const QRect f = ui::Twips::dePixeles(frm->geometry());
        QCOMPARE(f.width(), marco.width());
        QCOMPARE(f.y() + f.height() + 15, marco.y() + grupo);
        QCOMPARE(ui::Twips::dePixeles(lista->width()), marco.width() - 45);
        QCOMPARE(lista->columnWidth(0), ui::Twips::aPixeles(marco.width() - 400));

        // The empty last entry empties the field's size.
        lista->setCurrentItem(lista->topLevelItem(lista->topLevelItemCount() - 1));
        QTest::keyClick(lista, Qt::Key_Return);
        QVERIFY(frm->isHidden());
        QCOMPARE(lst(w, 1)->text(), QString());
        QCOMPARE(w.PanelCamposLST().fila(indice).Tamano, QString());
        QVERIFY(w.ZUVADMvFormDatosCambios());
    }

    void filaOcultaSoloLectura()
    {
        APLwDocumentosAdmin w;
        QVector<CampoRegistro> filas = todos();
        filas[3].Activo = false;
        filas[3].Requerido = true;
        nueva(w, filas);
        auto *v = control<PanelCampos>(w, "PanelCamposFRM")->PanelCamposLST();
        control<ui::BotonPlano>(w, "BotonPaneles")->click();
        control<ui::BotonPlano>(w, "BotonPanelesMenuBTN(1)")->click();
        const QRect r = v->visualRect(v->model()->index(3, ColCampos::Titulo - 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(w.configuracionVisible());
        QCOMPARE(txt(w, 1)->text(), QString("cpoNUMIN"));
        QCOMPARE(txt(w, 5)->text(), QString("5,0"));
        QCOMPARE(chk(w, 1)->property("Tag").toString(), QString("SI"));
        for (int i = 1; i <= 6; ++i)
            QVERIFY(!txt(w, i)->isEnabled());
        QVERIFY(!chk(w, 1)->isEnabled());
        QVERIFY(control(w, "PanelCampoCFG_FRMCPOconfig")->isHidden());
        // Neither the picture nor its greyed caption take a click.
        QTest::mouseClick(chk(w, 1), Qt::LeftButton);
        QTest::mouseClick(control(w, "PanelCampoCFG_ItemCHK_TTL(1)"), Qt::LeftButton);
        QCOMPARE(chk(w, 1)->property("Tag").toString(), QString("SI"));
        QVERIFY(w.PanelCamposLST().fila(4).Requerido);
    }

    // ---- inputs ------------------------------------------------------------------

    void nombreTecleado()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        QLineEdit *e = txt(w, 1);
        e->setFocus();
        e->clear();
        QTest::keyClick(e, 'x');
        QCOMPARE(e->text(), QString("cpox"));
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QString());
        QTest::keyClicks(e, "1");
        QCOMPARE(e->text(), QString("cpo1"));
        e->setCursorPosition(0);
        QTest::keyClick(e, 'a');
        QCOMPARE(e->text(), QString("cpoa1"));
        QCOMPARE(e->cursorPosition(), 5);
        // Nothing but ASCII letters and digits gets in.
        for (char c : {' ', '_', '-', '.'})
            QTest::keyClick(e, c);
        for (const QString &letra : {QString("ñ"), QString("é")}) {
            QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letra);
            QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, letra);
            QApplication::sendEvent(e, &pulsa);
            QApplication::sendEvent(e, &suelta);
        }
        QCOMPARE(e->text(), QString("cpoa1"));
        // The title's tag keeps its kind and required mark; the grid takes the name.
        QCOMPARE(w.DocumentoPAG()->campo(1).tituloTag, QString("cpoa1¶TXTCT¶NR"));
        QCOMPARE(w.PanelCamposLST().fila(1).Campo, QString("cpoa1"));
        QVERIFY(w.ZUVADMvFormDatosCambios());
    }

    void nombreAlSalir_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("aceptado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("reservado")
            << "Fecha" << false << "Esa palabra no sirve. Por favor cambiarla";
        QTest::newRow("palabra del almacén")
            << "select" << false << "Esa palabra no sirve. Por favor cambiarla";
        QTest::newRow("con un blanco")
            << "cpo a" << false
            << "Ese nombre no sirve: de 1 a 20 caracteres, solo letras sin tilde y números, "
               "empezando por una letra. Por favor cambiarlo";
        QTest::newRow("con tilde") << "cpoñ" << false
                                   << "Ese nombre no sirve: de 1 a 20 caracteres, solo letras sin "
                                      "tilde y números, empezando por una letra. Por favor "
                                      "cambiarlo";
        QTest::newRow("libre") << "Fecha2" << true << "";
        QTest::newRow("vacío") << "" << false << "";
        QTest::newRow("blancos") << "   " << false << "";
        QTest::newRow("repetido sin mayúsculas")
            << "cponumer" << false << "Ya existe un campo con ese nombre. Por favor cambiarlo";
        QTest::newRow("el suyo") << "cpoTXTCT" << true << "";
    }

    void nombreAlSalir()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, aceptado);
        QFETCH(QString, mensaje);
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        QLineEdit *e = txt(w, 1);
        e->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(e->hasFocus());
        e->setText(nombre); // pasted with the mouse: no key passes
        txt(w, 2)->setFocus(Qt::MouseFocusReason);
        QTest::qWait(30);
        QCOMPARE(e->hasFocus(), !aceptado);
        QCOMPARE(borde(w, "PanelCampoCFG_ItemTXT_MCO(1)"), aceptado ? 14737632 : 5987062);
        QCOMPARE(mensajes(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(w.PanelCamposLST().fila(1).Campo, nombre);
    }

    void titulo()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        elegir(w, 1);
        txt(w, 2)->setText("Motivo de consulta");
        QCOMPARE(w.DocumentoPAG()->campo(1).tituloTexto, QString("Motivo de consulta"));
        QCOMPARE(w.DocumentoPAG()->campo(1).tituloTag, QString("cpoTXTCT¶TXTCT¶NR"));
        QCOMPARE(w.PanelCamposLST().fila(1).Titulo, QString("Motivo de consulta"));
        QVERIFY(w.ZUVADMvFormDatosCambios());
    }

    void geometriaVacia_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<int>("columna");
        QTest::newRow("lateral") << 3 << int(ColCampos::MLateral);
        QTest::newRow("superior") << 4 << int(ColCampos::MSuperior);
        QTest::newRow("ancho") << 5 << int(ColCampos::TAncho);
        QTest::newRow("alto") << 6 << int(ColCampos::TAlto);
    }

    // A box emptied key by key stays empty, its field where it was, and the
    // measure typed next is the one taken; left empty, it is refused saying
    // why. Only emptying the panel shows "1,0".
    void geometriaVacia()
    {
        QFETCH(int, entrada);
        QFETCH(int, columna);
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        QLineEdit *e = txt(w, entrada);
        QTest::mouseClick(e, Qt::LeftButton);
        QTRY_VERIFY(e->hasFocus());
        QTest::keyClick(e, Qt::Key_End);
        for (int i = int(e->text().size()); i > 1; --i)
            QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text().size(), 1);
        const float antes = w.PanelCamposLST().celda(1, columna).toFloat();
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QString());
        QCOMPARE(w.PanelCamposLST().celda(1, columna).toFloat(), antes);
        QTest::keyClicks(e, "2,5");
        QCOMPARE(e->text(), QString("2,5"));
        QCOMPARE(w.PanelCamposLST().celda(1, columna).toFloat(), 2.5f);
        const QRect titulo = w.DocumentoPAG()->campo(1).titulo;
        const int esperado[7] = {
            0, 0, 0, titulo.x(), titulo.y(), titulo.width(), titulo.height() - 315};
        QCOMPARE(esperado[entrada], tw(2.5f));
        QVERIFY(w.ZUVADMvFormDatosCambios());

        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QCOMPARE(e->text(), QString());
        QTest::mouseClick(txt(w, 2), Qt::LeftButton);
        QTest::qWait(30);
        QVERIFY(e->hasFocus());
        static const char *const titulos[4] = {"Margen lateral", "Márgen superior", "Ancho",
                                               "Altura"};
        QCOMPARE(mensajes(), QStringList{QString("%1 no tiene una medida: escriba una de 0,1 a "
                                                 "21 cm.")
                                             .arg(QString::fromUtf8(titulos[entrada - 3]))});
        QCOMPARE(w.PanelCamposLST().celda(1, columna).toFloat(), 2.5f);
    }

    // A measure typed in thousands groups key by key passes through texts
    // that are no number yet ("1.000."): they stay as typed, the field is
    // not put at "1,0" half-way, and leaving refuses what was typed, saying it.
    void geometriaEnGruposTecleada()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        QLineEdit *e = txt(w, 3);
        teclearEn(e, "1.000.000");
        const QString cabe = QString("1.000.000").left(e->maxLength());
        QCOMPARE(e->text(), cabe);
        // Only what the input takes moves the field: "1" on the way, nothing
        // after it.
        QCOMPARE(w.PanelCamposLST().celda(1, int(ColCampos::MLateral)).toFloat(), 1.0f);
        QTest::mouseClick(txt(w, 2), Qt::LeftButton);
        QTest::qWait(30);
        QVERIFY(e->hasFocus());
        QCOMPARE(e->text(), cabe);
        QCOMPARE(mensajes().size(), 1);
        QVERIFY2(mensajes().first().startsWith("Margen lateral") &&
                     mensajes().first().contains("de 0,1 a 21 cm"),
                 qPrintable(mensajes().first()));
    }

    // A measure refused on leaving it for "Guardar" is said once: the click
    // does not go on to check and refuse the structure as well. A measure the
    // box takes lets the click act (here "Guardar" refuses the fixture's
    // number default, its own message).
    void guardarConMedidaRechazada_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("pulsado"); // clicked instead of "Guardar"
        const QString fuera = "El campo 'Título cpoTXTCT'";
        QTest::newRow("margen fuera de la página") << 3 << "1.000" << fuera << "";
        QTest::newRow("ancho fuera de la página") << 5 << "21" << fuera << "";
        QTest::newRow("altura sobre el máximo") << 6 << "30"
                                                << "Altura"
                                                << "";
        QTest::newRow("altura bajo el mínimo") << 6 << "0,01"
                                               << "Altura"
                                               << "";
        QTest::newRow("medida válida") << 3 << "2,5"
                                       << "¡Upps lo siento!"
                                       << "";
        // A switch turns on the release of its click: that click is held back too.
        QTest::newRow("círculo de Obligatorio")
            << 3 << "1.000" << fuera << "PanelCampoCFG_ItemCHK(1)";
        QTest::newRow("título de Disponible")
            << 3 << "1.000" << fuera << "PanelCampoCFG_ItemCHK_TTL(2)";
    }

    void guardarConMedidaRechazada()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, motivo);
        QFETCH(QString, pulsado);
        APLwDocumentosAdmin w;
        nuevaConNombre(w);
        QLineEdit *e = txt(w, caja);
        teclearEn(e, texto);
        auto *guardar = control<QWidget>(w, "BotonGuardar");
        const auto interruptores = [&w] {
            return QStringList{chk(w, 1)->property("Tag").toString(),
                               chk(w, 2)->property("Tag").toString()};
        };
        const QStringList antes = interruptores();
        clicComoPersona(pulsado.isEmpty() ? guardar : control<QWidget>(w, pulsado));
        QTest::qWait(50);
        QCOMPARE(mensajes().size(), 1);
        QCOMPARE(interruptores(), antes);
        QVERIFY2(mensajes().first().startsWith(motivo), qPrintable(mensajes().first()));
        if (motivo.startsWith("¡Upps"))
            return;
        QTRY_VERIFY(e->hasFocus());
        QCOMPARE(e->text(), texto);
        // Mended, the next click acts.
        e->selectAll();
        QTest::keyClicks(e, "2,5");
        clicComoPersona(guardar);
        QTRY_COMPARE(mensajes().size(), 2);
        QVERIFY2(mensajes().last().startsWith("¡Upps lo siento!"), qPrintable(mensajes().last()));
    }

    // A measure that shows another than the field's (an arrow stepping on
    // from one past the page's edge; the closing question answered "Sí",
    // which takes the focus) is judged before the structure is stored:
    // refused once, nothing stored, the window stays.
    void guardarSinSalirDeLaMedida_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::newRow("flecha desde una medida fuera") << "flecha";
        QTest::newRow("cerrar y Sí") << "cerrar";
        QTest::newRow("crear nuevo documento y Sí") << "nuevo";
    }

    void guardarSinSalirDeLaMedida()
    {
        QFETCH(QString, camino);
        APLwDocumentosAdmin w;
        QLineEdit *ancho = anchoTecleado(w, "15"); // 5 + 15 cm: the page's edge, taken
        QTest::qWait(30);
        QVERIFY2(mensajes().isEmpty(), qPrintable(mensajes().join('|')));
        QCOMPARE(w.PanelCamposLST().celda(1, int(ColCampos::TAncho)).toFloat(), 15.0f);
        if (camino == "flecha") {
            // From a measure already past the edge the arrow steps on.
            teclearEn(ancho, "15,2");
            clicComoPersona(control<QWidget>(w, "PanelCampoCFG_ItemTXT_BTNup(5)"));
            QCOMPARE(ancho->text(), QString("15,3"));
            clicComoPersona(control<QWidget>(w, "BotonGuardar"));
        } else if (camino == "nuevo") {
            // Ctrl+A asks from inside the input, which keeps the focus.
            teclearEn(ancho, "19");
            m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Si);
            QTest::keyClick(ancho, Qt::Key_A, Qt::ControlModifier);
        } else {
            teclearEn(ancho, "19");
            // The question's window takes the focus from the input, unchecked.
            QWidget pregunta;
            pregunta.show();
            QApplication::setActiveWindow(&pregunta);
            QTRY_VERIFY(!ancho->hasFocus());
            m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Si);
            w.close();
            QApplication::setActiveWindow(&w);
        }
        QTRY_VERIFY(!mensajes().filter("no cabe en la página").isEmpty());
        QTest::qWait(30);
        QCOMPARE(mensajes().filter("no cabe en la página").size(), 1);
        QVERIFY(mensajes().filter("no se puede guardar").isEmpty());
        // The reason is the last word, not that "something happened".
        QVERIFY2(mensajes().last().contains("no cabe en la página"), qPrintable(mensajes().last()));
        QVERIFY(w.isVisible());
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1); // still a new structure: nothing stored
        QTRY_VERIFY(ancho->hasFocus());
    }

    // The lateral margin and the width fit the page
    // together, so either may be the one to correct. A pair refused on
    // leaving one box, and then a click into the other (the natural next
    // step: make the field narrower), made each box's refusal take the focus
    // from the other, box after box without end. Under real message boxes
    // (each runs its own event loop, in which the queued hand-back runs) the
    // other box is entered without a word, the pair is corrected there and
    // judged when the focus leaves it.
    void parejaCorregidaDesdeLaOtra_data()
    {
        QTest::addColumn<int>("primera");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("correccion");
        QTest::addColumn<int>("mensajes"); // boxes in all
        QTest::addColumn<float>("lateral");
        QTest::addColumn<float>("ancho");
        // The field starts 2 cm from the left, 5 cm wide; the page holds 20 cm.
        QTest::newRow("margen rechazado, clic en el ancho") << 3 << "17"
                                                            << "3" << 1 << 17.f << 3.f;
        QTest::newRow("ancho rechazado, clic en el margen") << 5 << "19"
                                                            << "1" << 1 << 1.f << 19.f;
        // Still too wide, leaving the pair says so once, in the box left;
        // the field keeps the last measures that fitted ("1" of "17").
        QTest::newRow("corrección que tampoco cabe") << 3 << "17"
                                                     << "4" << 2 << 1.f << 5.f;
    }

    void parejaCorregidaDesdeLaOtra()
    {
        QFETCH(int, primera);
        QFETCH(QString, texto);
        QFETCH(QString, correccion);
        QFETCH(int, mensajes);
        QFETCH(float, lateral);
        QFETCH(float, ancho);
        APLwDocumentosAdmin w;
        nuevaConNombre(w);
        CajasReales cajas(*m_clinica->plataforma());
        QLineEdit *e = txt(w, primera);
        QLineEdit *otra = txt(w, 8 - primera);
        teclearEn(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        QTRY_COMPARE(cajas.mostradas(), 1);
        QVERIFY2(this->mensajes().first().contains("no cabe en la página"),
                 qPrintable(this->mensajes().first()));
        QTRY_VERIFY(e->hasFocus());
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        clicComoPersona(otra);
        QTest::qWait(200);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), 1);
        QTRY_VERIFY(otra->hasFocus());
        // Its own limits taken, the box left shows its measure as every one.
        QCOMPARE(e->text(), texto + ",0");
        otra->selectAll();
        QTest::keyClicks(otra, correccion);
        QTest::keyClick(otra, Qt::Key_Tab);
        QTest::qWait(100);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), mensajes);
        QTRY_COMPARE(otra->hasFocus(), mensajes > 1);
        QVERIFY(!e->hasFocus());
        QCOMPARE(parDelCampo(w), (QVector<float>{lateral, ancho}));
    }

    // After the pair's refusal, every other way on, from the refused box
    // and from the other box of the pair entered after it: the keys that
    // leave the pair, and a click on the page (which takes no focus but lets
    // the field go), say why once more and give the focus back; the keys
    // that stay in the box say nothing; closing asks once, and "Sí" judges
    // the pair once. Never a box inside a box.
    void trasUnRechazo_data()
    {
        QTest::addColumn<QString>("desde"); // "rechazada" (the margin), "otra" (the width)
        QTest::addColumn<QString>("accion");
        QTest::addColumn<int>("mensajes"); // boxes in all, the first refusal's included
        QTest::addColumn<bool>("vuelve");  // the box has the focus after
        for (const char *desde : {"rechazada", "otra"}) {
            const auto fila = [desde](const char *nombre, const char *accion, int mensajes,
                                      bool vuelve) {
                QTest::addRow("%s, %s", desde, nombre)
                    << QString(desde) << QString(accion) << mensajes << vuelve;
            };
            fila("Tab", "tab", 2, true);
            fila("Mayús+Tab", "backtab", 2, true);
            fila("flechas", "flechas", 1, true);
            fila("Esc", "esc", 1, true);
            fila("clic en el título", "titulo", 2, true);
            fila("clic en el fondo del panel", "panel", 2, true);
            fila("clic en la página", "pagina", 2, true);
            fila("cerrar con Ctrl+Q, No", "ctrlq", 2, false);
            // The button takes no focus: closing asks about the changes, and
            // "Sí" stores them, which judges the pair, once.
            fila("cerrar con su botón, Sí", "cerrar", 3, true);
        }
    }

    void trasUnRechazo()
    {
        QFETCH(QString, desde);
        QFETCH(QString, accion);
        QFETCH(int, mensajes);
        QFETCH(bool, vuelve);
        APLwDocumentosAdmin w;
        nuevaConNombre(w);
        CajasReales cajas(*m_clinica->plataforma());
        QLineEdit *lateral = txt(w, 3);
        rechazadaAlSalir(w, cajas, lateral, "17");
        QLineEdit *caja = lateral;
        if (desde == "otra") {
            caja = txt(w, 5);
            clicComoPersona(caja);
            QTRY_VERIFY(caja->hasFocus());
            QTest::qWait(50);
            QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
            QCOMPARE(cajas.mostradas(), 1);
        }
        const QString antes = caja->text();
        if (accion == "tab") {
            QTest::keyClick(caja, Qt::Key_Tab);
        } else if (accion == "backtab") {
            QTest::keyClick(caja, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (accion == "flechas") {
            for (int k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
                QTest::keyClick(caja, Qt::Key(k));
        } else if (accion == "esc") {
            QTest::keyClick(caja, Qt::Key_Escape);
        } else if (accion == "titulo") {
            clicComoPersona(txt(w, 2));
        } else if (accion == "panel") {
            auto *info = control<QWidget>(w, "PanelCampoCFG_FRMinfo");
            QTest::mouseClick(
                w.windowHandle(), Qt::LeftButton, {},
                info->mapTo(&w, QPoint(info->width() / 2, ui::Twips::aPixeles(4350))));
        } else if (accion == "pagina") {
            auto *pagina = control<QWidget>(w, "DocumentoFRM");
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                              pagina->mapTo(&w, QPoint(pagina->width() - 5, pagina->height() - 5)));
        } else if (accion == "ctrlq") {
            m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::No);
            QTest::keyClick(caja, Qt::Key_Q, Qt::ControlModifier);
        } else {
            m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Si);
            clicComoPersona(control<QWidget>(w, "FormCerrar"));
        }
        QTest::qWait(200);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), mensajes);
        QCOMPARE(cajas.anidadas(), 1);
        if (mensajes > 1 && accion != "ctrlq")
            QVERIFY2(this->mensajes().last().contains("no cabe en la página"),
                     qPrintable(this->mensajes().last()));
        if (accion == "cerrar")
            QCOMPARE(this->mensajes().at(1), QString(core::kCambiosSinGuardar));
        if (vuelve) {
            QTRY_VERIFY(caja->hasFocus());
            QCOMPARE(caja->text(), antes);
            QVERIFY(w.isVisible());
        }
        if (accion == "ctrlq")
            QVERIFY(!w.isVisible());
        // The refused measure never reached the field: it keeps the last
        // one taken on the way ("1" of "17").
        QCOMPARE(w.PanelCamposLST().celda(1, int(ColCampos::MLateral)).toFloat(), 1.f);
    }

    // What must keep working beside the pair: a refused single measure is
    // refused once and gets the focus back; a pair that fits passes from
    // either box; "Guardar" and Ctrl+G judge a pair left unjudged in its
    // other box, once, and store nothing.
    void entradasComunes_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>(
            "luego"); // "tab", "otra" (the pair's other box), "guardar", "ctrlg"
        QTest::addColumn<int>("mensajes");
        QTest::addColumn<int>("foco"); // the input with the focus after, 0 none of 3 to 6
        QTest::newRow("altura sola rechazada") << 6 << "30"
                                               << "tab" << 1 << 6;
        QTest::newRow("margen que cabe") << 3 << "15"
                                         << "tab" << 0 << 4;
        QTest::newRow("ancho que cabe") << 5 << "18"
                                        << "tab" << 0 << 6;
        QTest::newRow("margen que no cabe, a la otra") << 3 << "17"
                                                       << "otra" << 0 << 5;
        QTest::newRow("margen propio fuera, a la otra") << 3 << "30"
                                                        << "otra" << 1 << 3;
        QTest::newRow("Guardar juzga la pareja") << 3 << "17"
                                                 << "guardar" << 1 << 5;
        QTest::newRow("Ctrl+G juzga la pareja") << 3 << "17"
                                                << "ctrlg" << 1 << 5;
    }

    void entradasComunes()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, luego);
        QFETCH(int, mensajes);
        QFETCH(int, foco);
        APLwDocumentosAdmin w;
        nuevaConNombre(w);
        CajasReales cajas(*m_clinica->plataforma());
        QLineEdit *e = txt(w, caja);
        teclearEn(e, texto);
        if (luego == "tab") {
            QTest::keyClick(e, Qt::Key_Tab);
        } else {
            clicComoPersona(txt(w, 8 - caja));
            if (luego == "guardar" || luego == "ctrlg") {
                QTRY_VERIFY(txt(w, 8 - caja)->hasFocus());
                if (luego == "guardar")
                    clicComoPersona(control<QWidget>(w, "BotonGuardar"));
                else
                    QTest::keyClick(txt(w, 8 - caja), Qt::Key_G, Qt::ControlModifier);
            }
        }
        QTest::qWait(150);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), mensajes);
        if (mensajes > 0 && (luego == "guardar" || luego == "ctrlg"))
            QVERIFY2(this->mensajes().last().contains("no cabe en la página"),
                     qPrintable(this->mensajes().last()));
        if (foco > 0)
            QTRY_VERIFY(txt(w, foco)->hasFocus());
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1); // nothing stored
    }

    // After a refused measure the input's own arrows step it, as they do
    // any time: the input keeps the focus, nothing is said again, and the
    // field moves once the measure fits. Another input's arrow leaves the
    // refused one, which says why again and keeps the focus.
    void flechasTrasUnRechazo_data()
    {
        QTest::addColumn<QString>("flecha");
        QTest::addColumn<int>("clics");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("mensajes");
        QTest::addColumn<float>("ancho");
        // "15" of "15,2" fit as it was typed, and the field took it.
        QTest::newRow("su flecha abajo, hasta caber")
            << "PanelCampoCFG_ItemTXT_BTNdw(5)" << 3 << "14,9" << 1 << 14.9f;
        QTest::newRow("su flecha arriba, aún fuera")
            << "PanelCampoCFG_ItemTXT_BTNup(5)" << 2 << "15,4" << 1 << 15.0f;
        QTest::newRow("la flecha de otra medida")
            << "PanelCampoCFG_ItemTXT_BTNup(6)" << 1 << "15,2" << 2 << 15.0f;
    }

    void flechasTrasUnRechazo()
    {
        QFETCH(QString, flecha);
        QFETCH(int, clics);
        QFETCH(QString, texto);
        QFETCH(int, mensajes);
        QFETCH(float, ancho);
        APLwDocumentosAdmin w;
        QLineEdit *e = anchoTecleado(w, "15,2"); // 5 + 15,2 cm: past the page's edge
        QTRY_COMPARE(this->mensajes().size(), 1);
        QTRY_VERIFY(e->hasFocus());
        QTest::qWait(30);
        QWidget *boton = control<QWidget>(w, flecha);
        for (int i = 0; i < clics; ++i)
            clicComoPersona(boton);
        QTest::qWait(30);
        QCOMPARE(this->mensajes().size(), mensajes);
        QCOMPARE(e->text(), texto);
        QTRY_VERIFY(e->hasFocus());
        QCOMPARE(w.PanelCamposLST().celda(1, int(ColCampos::TAncho)).toFloat(), ancho);
    }

    // From a measure the input takes, an arrow stops at the page's edge as
    // it stops at the range's ends: no step to a measure it would refuse,
    // nothing said. The other measure of the pair gives it room again.
    void flechaSeDetieneEnElBorde()
    {
        APLwDocumentosAdmin w;
        QLineEdit *ancho = anchoTecleado(w, "15"); // 5 + 15 cm: the page's edge
        QLineEdit *lateral = txt(w, 3);
        const auto medidas = [&w] {
            const ModeloCampos &c = w.PanelCamposLST();
            return QVector<float>{c.celda(1, int(ColCampos::MLateral)).toFloat(),
                                  c.celda(1, int(ColCampos::TAncho)).toFloat()};
        };
        clicComoPersona(control<QWidget>(w, "PanelCampoCFG_ItemTXT_BTNup(5)"));
        clicComoPersona(control<QWidget>(w, "PanelCampoCFG_ItemTXT_BTNup(3)"));
        QTest::qWait(30);
        QCOMPARE(ancho->text(), QString("15,0"));
        QCOMPARE(lateral->text(), QString("5,0"));
        QCOMPARE(medidas(), (QVector<float>{5.0f, 15.0f}));
        clicComoPersona(control<QWidget>(w, "PanelCampoCFG_ItemTXT_BTNdw(3)"));
        clicComoPersona(control<QWidget>(w, "PanelCampoCFG_ItemTXT_BTNup(5)"));
        QTest::qWait(30);
        QCOMPARE(lateral->text(), QString("4,9"));
        QCOMPARE(ancho->text(), QString("15,1"));
        QCOMPARE(medidas(), (QVector<float>{4.9f, 15.1f}));
        QVERIFY2(mensajes().isEmpty(), qPrintable(mensajes().join('|')));
    }

    // Another field chosen on the page leaves the input unchecked (the page
    // takes no focus): a measure it would have refused never reached the
    // field, which stays on the page and is stored there.
    void otroCampoConMedidaRechazada()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        QLineEdit *e = txt(w, 3);
        teclearEn(e, "1.000");
        clicComoPersona(control<QLabel>(w, "DocumentoOBJ_TTL(2)"));
        QTest::qWait(50);
        const ModeloCampos &campos = w.PanelCamposLST();
        const float lateral = campos.celda(1, int(ColCampos::MLateral)).toFloat();
        QVERIFY2(lateral + campos.celda(1, int(ColCampos::TAncho)).toFloat() <= 20.0f,
                 qPrintable(QString::number(lateral)));
        QCOMPARE(w.DocumentoPAG()->campo(1).titulo.x(), tw(lateral));
    }

    // A field's box on the page takes the focus: going into it (a click, or
    // Tab from the panel's last input) leaves the input typed in, which is
    // judged as on any leaving. Refused, the input gets the focus back and
    // its field stays the one chosen: the page chooses no other field under
    // a refusal. Taken, the box's field is chosen.
    void otroCampoDesdeSuCaja_data()
    {
        QTest::addColumn<int>("campo"); // the field chosen first
        QTest::addColumn<int>("caja");  // the input typed in
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("tab");        // refused with Tab first
        QTest::addColumn<QString>("destino"); // the page's box clicked, or "Tab"
        QTest::addColumn<int>("mensajes");
        QTest::addColumn<QString>("nombre"); // the field the panel shows after
        const auto fila = [](const char *nombre, int campo, int caja, const char *texto, bool tab,
                             const char *destino, int mensajes, const char *mostrado) {
            QTest::newRow(nombre) << campo << caja << QString(texto) << tab << QString(destino)
                                  << mensajes << QString(mostrado);
        };
        // The first field starts 2 cm from the left, 5 cm wide.
        fila("margen rechazado, la caja de otro campo", 1, 3, "17", true, "DocumentoOBJ_NUM(3)", 2,
             "cpoTXTCT");
        fila("margen sin juzgar, la caja de otro campo", 1, 3, "17", false, "DocumentoOBJ_NUM(3)",
             1, "cpoTXTCT");
        fila("margen rechazado, la caja del propio campo", 1, 3, "17", true, "DocumentoOBJ_TXT(1)",
             2, "cpoTXTCT");
        fila("margen que cabe, la caja de otro campo", 1, 3, "5", false, "DocumentoOBJ_NUM(3)", 0,
             "cpoNUMER");
        fila("altura de un título, Tab", 12, 6, "0", false, "Tab", 1, "cpoTTULO");
        fila("altura de un título que cabe, Tab", 12, 6, "2", false, "Tab", 0, "");
    }

    void otroCampoDesdeSuCaja()
    {
        QFETCH(int, campo);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(bool, tab);
        QFETCH(QString, destino);
        QFETCH(int, mensajes);
        QFETCH(QString, nombre);
        APLwDocumentosAdmin w;
        nuevaConNombre(w);
        elegir(w, campo);
        CajasReales cajas(*m_clinica->plataforma());
        QLineEdit *e = txt(w, caja);
        if (tab)
            rechazadaAlSalir(w, cajas, e, texto);
        else
            teclearEn(e, texto);
        QWidget *pulsada = nullptr;
        if (destino == "Tab") {
            QTest::keyClick(e, Qt::Key_Tab);
        } else {
            pulsada = control<QLineEdit>(w, destino);
            QVERIFY(pulsada);
            clicComoPersona(pulsada);
        }
        QTest::qWait(200);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), mensajes);
        QCOMPARE(cajas.anidadas(), mensajes > 0 ? 1 : 0);
        if (mensajes > 0) {
            QTRY_VERIFY(e->hasFocus());
            QCOMPARE(e->text(), texto);
        } else if (pulsada) {
            QTRY_VERIFY(pulsada->hasFocus());
        }
        if (!nombre.isEmpty())
            QCOMPARE(txt(w, 1)->text(), nombre);
        // A measure refused never reached its field ("1" of "17" did).
        const ModeloCampos &campos = w.PanelCamposLST();
        QVERIFY(campos.celda(campo, int(ColCampos::MLateral)).toFloat() +
                    campos.celda(campo, int(ColCampos::TAncho)).toFloat() <=
                20.0f);
        QVERIFY(campos.celda(campo, int(ColCampos::TAlto)).toFloat() > 0.0f);
    }

    // A press on the page that takes no focus (another field's title, the
    // page's empty part, the surround beside the page) chooses or lets go a
    // field all the same: the input typed in is left, and judged, for the
    // field it belongs to. Refused, it says why once and gets the focus
    // back, and the field stays the one chosen; taken, the press acts.
    void paginaSinFoco_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("destino"); // "titulo", "pagina", "marco"
        QTest::addColumn<int>("mensajes");
        QTest::addColumn<QString>("nombre"); // the field the panel shows after
        // The first field starts 2 cm from the left, 5 cm wide.
        const struct {
            const char *caso;
            int caja;
            const char *texto;
            int mensajes;
        } entradas[] = {
            {"margen fuera de sus límites", 3, "99", 1},
            {"ancho que no cabe con el margen", 5, "19", 1},
            {"altura vacía", 6, "", 1},
            {"margen que cabe", 3, "5", 0},
        };
        const struct {
            const char *nombre;
            const char *destino;
            const char *tomada; // the field shown once the press acts
        } destinos[] = {
            {"título de otro campo", "titulo", "cpoTXTAM"},
            {"parte vacía de la página", "pagina", ""},
            {"marco junto a la página", "marco", ""},
        };
        for (const auto &e : entradas)
            for (const auto &d : destinos)
                QTest::addRow("%s, %s", e.caso, d.nombre)
                    << e.caja << QString(e.texto) << QString(d.destino) << e.mensajes
                    << QString(e.mensajes > 0 ? "cpoTXTCT" : d.tomada);
    }

    void paginaSinFoco()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, destino);
        QFETCH(int, mensajes);
        QFETCH(QString, nombre);
        APLwDocumentosAdmin w;
        nuevaConNombre(w);
        CajasReales cajas(*m_clinica->plataforma());
        QLineEdit *e = txt(w, caja);
        teclearEn(e, texto);
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        if (destino == "titulo") {
            clicComoPersona(control<QLabel>(w, "DocumentoOBJ_TTL(2)"));
        } else {
            // Right of the first field on the page, or above the page.
            QWidget *pagina = w.DocumentoPAG();
            QWidget *zona = destino == "pagina" ? pagina : pagina->parentWidget();
            const QPoint punto =
                destino == "pagina"
                    ? pagina->mapTo(&w, QPoint(ui::Twips::aPixeles(tw(12.f)), 5))
                    : pagina->mapTo(&w, QPoint(pagina->width() / 2, -pagina->y() / 2));
            QWidget *bajo = w.childAt(punto);
            QVERIFY(bajo == zona ||
                    (bajo != pagina && zona->isAncestorOf(bajo) && !bajo->focusPolicy()));
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, punto);
        }
        QTest::qWait(200);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), mensajes);
        QCOMPARE(cajas.anidadas(), mensajes > 0 ? 1 : 0);
        QCOMPARE(txt(w, 1)->text(), nombre);
        if (mensajes > 0) {
            QTRY_VERIFY(e->hasFocus());
            QCOMPARE(e->text(), texto);
            QCOMPARE(w.DocumentoPAG()->seleccion().ZUVADMvSeleccionFila, 1);
        } else {
            // Taken, the measure is the field's.
            QCOMPARE(w.PanelCamposLST().celda(1, int(ColCampos::MLateral)).toFloat(), 5.f);
        }
    }

    // The arrows of the pair's other measure correct the pair from the box
    // typed in: they step that measure and judge nothing, the box keeps the
    // focus, and the field moves once the pair fits. Another measure's
    // arrows still leave the box, which is judged (see flechasTrasUnRechazo).
    void flechasDeLaOtraMedida_data()
    {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("tab");    // refused first
        QTest::addColumn<bool>("arriba"); // the other measure's up arrow, else its down one
        QTest::addColumn<int>("clics");
        QTest::addColumn<QString>("pasada"); // the other measure's text after
        QTest::addColumn<int>("mensajes");
        QTest::addColumn<float>("lateral");
        QTest::addColumn<float>("ancho");
        const auto fila = [](const char *nombre, int caja, const char *texto, bool tab, bool arriba,
                             int clics, const char *pasada, int mensajes, float lateral,
                             float ancho) {
            QTest::newRow(nombre) << caja << QString(texto) << tab << arriba << clics
                                  << QString(pasada) << mensajes << lateral << ancho;
        };
        // The field starts 2 cm from the left, 5 cm wide; the page holds 20 cm.
        fila("margen rechazado, el ancho baja hasta caber", 3, "15,5", true, false, 5, "4,5", 1,
             15.5f, 4.5f);
        fila("margen rechazado, el ancho aún fuera", 3, "17", true, false, 2, "4,8", 1, 1.f, 5.f);
        fila("ancho rechazado, el margen baja hasta caber", 5, "18,3", true, false, 3, "1,7", 1,
             1.7f, 18.3f);
        // From a pair that fits, the arrow stops at the page's edge.
        fila("margen que cabe, el ancho en el borde", 3, "15", false, true, 1, "5,0", 0, 15.f, 5.f);
        fila("margen que cabe, el ancho baja", 3, "15", false, false, 2, "4,8", 0, 15.f, 4.8f);
    }

    void flechasDeLaOtraMedida()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(bool, tab);
        QFETCH(bool, arriba);
        QFETCH(int, clics);
        QFETCH(QString, pasada);
        QFETCH(float, lateral);
        QFETCH(float, ancho);
        QFETCH(int, mensajes);
        APLwDocumentosAdmin w;
        nuevaConNombre(w);
        CajasReales cajas(*m_clinica->plataforma());
        QLineEdit *e = txt(w, caja);
        if (tab)
            rechazadaAlSalir(w, cajas, e, texto);
        else
            teclearEn(e, texto);
        QTest::qWait(30);
        const QString flecha =
            QString("PanelCampoCFG_ItemTXT_BTN%1(%2)").arg(arriba ? "up" : "dw").arg(8 - caja);
        for (int i = 0; i < clics; ++i)
            clicComoPersona(control<QWidget>(w, flecha));
        QTest::qWait(100);
        QVERIFY2(!cajas.sinFin(), "un mensaje tras otro, sin fin");
        QCOMPARE(cajas.mostradas(), mensajes);
        QCOMPARE(txt(w, 8 - caja)->text(), pasada);
        QTRY_VERIFY(e->hasFocus());
        QCOMPARE(parDelCampo(w), (QVector<float>{lateral, ancho}));
        // Typing goes on in the box, and leaving it judges the pair.
        QTest::keyClick(e, Qt::Key_Tab);
        QTest::qWait(100);
        const bool cabe =
            lateral + ancho <= 20.0f && !e->text().isEmpty() &&
            std::abs(e->text().replace(',', '.').toFloat() - (caja == 3 ? lateral : ancho)) < 0.05f;
        QCOMPARE(cajas.mostradas(), mensajes + (cabe ? 0 : 1));
    }

    // The steppers are pictures, the focus picture under the mouse; the
    // configuration's "Validar" and "Aplicar" have colours of their own.
    void aspectoDeLosBotones()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        elegir(w, 1);
        const QList<ui::BotonPlano *> arriba =
            w.findChildren<ui::BotonPlano *>(QRegularExpression("^PanelCampoCFG_ItemTXT_BTNup"));
        const QList<ui::BotonPlano *> abajo =
            w.findChildren<ui::BotonPlano *>(QRegularExpression("^PanelCampoCFG_ItemTXT_BTNdw"));
        QVERIFY(!arriba.isEmpty());
        QCOMPARE(abajo.size(), arriba.size());
        for (const auto &[botones, clave] :
             {std::pair{arriba, QString("icoMax")}, std::pair{abajo, QString("icoMin")}}) {
            for (ui::BotonPlano *b : botones) {
                QCOMPARE(b->property("Imagen").toString(), clave);
                QVERIFY(!b->imagen().isNull());
                QVERIFY(!b->imagenEncima().isNull());
                QVERIFY(b->imagenEncima().toImage() != b->imagen().toImage());
                QCOMPARE(ui::vbColor(b->colorFondo()), ui::ColorVB(16777215));
            }
        }
        auto *validar = control<ui::BotonPlano>(w, "PanelCampoCFG_FRMCPOconfigBTNvalidar");
        auto *aplicar = control<ui::BotonPlano>(w, "PanelCampoCFG_FRMCPOconfigBTNaplicar");
        QCOMPARE(ui::vbColor(validar->colorFondo()), ui::ColorVB(15790320));
        QCOMPARE(ui::vbColor(validar->colorTexto()), ui::ColorVB(13402112));
        QCOMPARE(ui::vbColor(aplicar->colorFondo()), ui::ColorVB(6403197));
        QCOMPARE(ui::vbColor(aplicar->colorTexto()), ui::ColorVB(16777215));
    }

    void geometriaPasos()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        elegir(w, 1);
        QLineEdit *ancho = txt(w, 5);
        auto *abajo = control<ui::BotonPlano>(w, "PanelCampoCFG_ItemTXT_BTNdw(5)");
        auto *arriba = control<ui::BotonPlano>(w, "PanelCampoCFG_ItemTXT_BTNup(5)");
        QCOMPARE(abajo->focusPolicy(), Qt::NoFocus);
        ancho->setText("0,9");
        abajo->click();
        QCOMPARE(ancho->text(), QString("0,8"));
        QCOMPARE(w.DocumentoPAG()->campo(1).titulo.width(), tw(0.8f));
        abajo->click();
        QCOMPARE(ancho->text(), QString("0,8"));
        ancho->setText("20,9");
        arriba->click();
        QCOMPARE(ancho->text(), QString("21,0"));
        arriba->click();
        QCOMPARE(ancho->text(), QString("21,0"));
        // 21 cm past the field's 2 cm margin leaves the page: the field keeps
        // the last width that fits, and leaving the input says why.
        QCOMPARE(w.PanelCamposLST().fila(1).TAncho, 0.8f);
    }

    void geometriaAlSalir_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceptado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<float>("cm");
        QTest::addColumn<QString>("aviso"); // "" when nothing is said
        const QString noCabe = "El campo 'Título cpoTXTCT' (cpoTXTCT) no cabe en la página: el "
                               "margen lateral más el ancho no pueden pasar de 20,0 cm";
        const auto medida = [](const char *titulo, const char *texto, const char *cm) {
            return QString("%1: \"%2\" es %3 cm, y la medida va de 0,1 a 21 cm.")
                .arg(QString::fromUtf8(titulo), texto, cm);
        };
        const QString miles = " El punto separa los miles; los decimales van después de la coma "
                              "(1,5).";
        // The field starts 2 cm from the left, 5 cm wide; the page holds 20 cm.
        QTest::newRow("grande") << 5 << "25" << false << "25" << 25.0f << noCabe;
        QTest::newRow("cero con dos decimales")
            << 5 << "0,00" << false << "0,00" << 0.0f << medida("Ancho", "0,00", "0");
        QTest::newRow("cero") << 5 << "0" << false << "0" << 0.0f << medida("Ancho", "0", "0");
        QTest::newRow("punto") << 5 << "2.5" << true << "2,5" << 2.5f << QString();
        QTest::newRow("entero") << 5 << "3" << true << "3,0" << 3.0f << QString();
        QTest::newRow("ancho que pasa la página") << 5 << "19" << false << "19" << 19.0f << noCabe;
        QTest::newRow("ancho hasta el borde") << 5 << "18" << true << "18,0" << 18.0f << QString();
        QTest::newRow("lateral fuera") << 3 << "30" << false << "30" << 30.0f << noCabe;
        QTest::newRow("lateral que pasa la página")
            << 3 << "15,1" << false << "15,1" << 15.1f << noCabe;
        QTest::newRow("lateral hasta el borde")
            << 3 << "15" << true << "15,0" << 15.0f << QString();
        // The page grows downward: only the input's own limit holds.
        QTest::newRow("superior grande")
            << 4 << "25" << false << "25" << 25.0f << medida("Márgen superior", "25", "25");
        // A "." before three digits groups thousands, as in every number box;
        // the refusal says so, as the prescription sheet's boxes do.
        QTest::newRow("superior de mil quinientos")
            << 4 << "1.500" << false << "1.500" << 1500.0f
            << medida("Márgen superior", "1.500", "1.500") + miles;
        QTest::newRow("superior en miles y coma")
            << 4 << "1.234,5" << false << "1.234,5" << 1234.5f
            << medida("Márgen superior", "1.234,5", "1.234,5");
        QTest::newRow("ancho de mil quinientos")
            << 5 << "1.500" << false << "1.500" << 1500.0f << noCabe;
        QTest::newRow("altura de mil quinientos") << 6 << "1.500" << false << "1.500" << 1500.0f
                                                  << medida("Altura", "1.500", "1.500") + miles;
        QTest::newRow("altura con coma") << 6 << "2,5" << true << "2,5" << 2.5f << QString();
        // Judged as shown and stored, with one decimal.
        QTest::newRow("altura que se guardaría en cero")
            << 6 << "0,04" << false << "0,04" << 0.04f << medida("Altura", "0,04", "0,04");
        QTest::newRow("altura que se guarda en 0,1")
            << 6 << "0,06" << true << "0,1" << 0.06f << QString();
        QTest::newRow("superior con punto decimal")
            << 4 << "12.5" << true << "12,5" << 12.5f << QString();
        // Typed key by key from its decimal mark: what the box holds on the
        // way is what was typed, never a measure of its own.
        QTest::newRow("lateral desde la coma") << 3 << ",6" << true << "0,6" << 0.6f << QString();
        QTest::newRow("superior desde la coma") << 4 << ",6" << true << "0,6" << 0.6f << QString();
        QTest::newRow("ancho desde la coma") << 5 << ",6" << true << "0,6" << 0.6f << QString();
        QTest::newRow("altura desde la coma") << 6 << ",6" << true << "0,6" << 0.6f << QString();
        QTest::newRow("ancho desde el punto") << 5 << ".6" << true << "0,6" << 0.6f << QString();
    }

    void geometriaAlSalir()
    {
        QFETCH(int, entrada);
        QFETCH(QString, texto);
        QFETCH(bool, aceptado);
        QFETCH(QString, queda);
        QFETCH(float, cm);
        QFETCH(QString, aviso);
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        const int columnas[7] = {0,
                                 0,
                                 0,
                                 ColCampos::MLateral,
                                 ColCampos::MSuperior,
                                 ColCampos::TAncho,
                                 ColCampos::TAlto};
        QLineEdit *e = txt(w, entrada);
        teclearEn(e, texto);
        QCOMPARE(e->text(), texto);
        // The page follows at once a measure the input takes; one it refuses
        // on leaving leaves the field at the last one taken on the way ("2"
        // of "25"), on the page.
        const ModeloCampos &campos = w.PanelCamposLST();
        const float medida = campos.celda(1, columnas[entrada]).toFloat();
        if (aceptado) {
            QCOMPARE(medida, cm);
        } else {
            QVERIFY(medida != cm);
            QVERIFY(campos.celda(1, ColCampos::MLateral).toFloat() +
                        campos.celda(1, ColCampos::TAncho).toFloat() <=
                    20.0f + 1e-4f);
        }
        const QRect titulo = w.DocumentoPAG()->campo(1).titulo;
        const int lado[7] = {0, 0, 0, titulo.x(), titulo.y(), titulo.width(), 0};
        if (entrada != 6) // the height moves the value's box, not the title
            QCOMPARE(lado[entrada], tw(medida));
        QTest::mouseClick(txt(w, 2), Qt::LeftButton);
        QTest::qWait(30);
        QCOMPARE(e->hasFocus(), !aceptado);
        QCOMPARE(e->text(), queda);
        QCOMPARE(borde(w, QString("PanelCampoCFG_ItemTXT_MCO(%1)").arg(entrada)),
                 aceptado ? 14737632 : 5987062);
        QCOMPARE(mensajes(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
    }

    // After the "no cabe" refusal, shown in a box of its own as on the desk,
    // the refused text is selected: a typed correction takes its place, and
    // the next Tab checks it again.
    void correccionTrasNoCabe_data()
    {
        QTest::addColumn<QString>("correccion");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("cabe") << "15" << true;
        QTest::newRow("tampoco cabe") << "25" << false;
    }
    void correccionTrasNoCabe()
    {
        QFETCH(QString, correccion);
        QFETCH(bool, cabe);
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        m_clinica->plataforma()->alMensaje = [&w] {
            QMessageBox caja(QMessageBox::Information, "Clinara", "no cabe", QMessageBox::Ok, &w);
            QTimer::singleShot(0, &caja, [&caja] { QTest::keyClick(&caja, Qt::Key_Return); });
            caja.exec();
        };
        QLineEdit *ancho = txt(w, 5);
        QTest::mouseClick(ancho, Qt::LeftButton, {}, ancho->rect().center());
        QTRY_VERIFY(ancho->hasFocus());
        ancho->selectAll();
        QTest::keyClicks(ancho, "19");
        QTest::keyClick(ancho, Qt::Key_Tab);
        QTRY_VERIFY(ancho->hasFocus() && ancho->selectedText() == "19");
        QCOMPARE(mensajes().size(), 1);

        QTest::keyClicks(ancho, correccion);
        QCOMPARE(ancho->text(), correccion);
        QTest::keyClick(ancho, Qt::Key_Tab);
        if (cabe) {
            QTRY_VERIFY(!ancho->hasFocus());
            QCOMPARE(ancho->text(), QString("15,0"));
            QCOMPARE(w.PanelCamposLST().fila(1).TAncho, 15.0f);
            QCOMPARE(mensajes().size(), 1);
        } else {
            QTRY_COMPARE(mensajes().size(), 2);
            QTRY_VERIFY(ancho->hasFocus() && ancho->selectedText() == correccion);
        }
        m_clinica->plataforma()->alMensaje = nullptr;
    }

    void geometriaSoloNumeros()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        QLineEdit *e = txt(w, 3);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, "1a-,5");
        QCOMPARE(e->text(), QString("1,5"));
        QCOMPARE(w.PanelCamposLST().fila(1).MLateral, 1.5f);
    }

    void tamanoCambiaLaPagina()
    {
        APLwDocumentosAdmin w;
        QVector<CampoRegistro> filas = todos();
        filas[0].DatosPREDET = "texto";
        filas[3].DatosPREDET = "7";
        nueva(w, filas);
        elegir(w, 1);
        QCOMPARE(w.DocumentoPAG()->campo(1).valorTexto, QString("texto"));
        lst(w, 1)->setText("100");
        QCOMPARE(w.DocumentoPAG()->campo(1).valorTexto, QString());
        QCOMPARE(w.PanelCamposLST().fila(1).Tamano, QString("100"));
        elegir(w, 4);
        QCOMPARE(w.DocumentoPAG()->campo(4).valorTexto, QString("7"));
        lst(w, 1)->setText("Largo (-2.147.483.648 a 2.147.483.647)");
        QCOMPARE(w.DocumentoPAG()->campo(4).valorTexto, QString("0"));
        QCOMPARE(w.DocumentoPAG()->campo(4).valorTag, QString("0"));
    }

    // A size chosen from the panel's list bounds the page's box at once: what
    // is typed in it afterwards is held to the new size, as an entry holds
    // it, and a stepped number's buttons take the new range while its
    // configuration gives none.
    void tamanoAcotaLaCaja_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("visto");  // while typing
        QTest::addColumn<QString>("tras");   // after Tab
        QTest::addColumn<QString>("maximo"); // a stepped number's upper limit
        const QString veinte = "abcdefghijklmnopqrst";
        const QString largo = "Largo (-2.147.483.648 a 2.147.483.647)";
        const QString entero = "Entero (-32.768 a 32.767 )";
        QTest::newRow("texto de 50 a 10")
            << 1 << "10" << veinte << veinte.left(10) << veinte.left(10) << "";
        QTest::newRow("texto de 50 a 5")
            << 1 << "5" << veinte << veinte.left(5) << veinte.left(5) << "";
        QTest::newRow("texto de 50 a 250")
            << 1 << "250" << veinte.repeated(3) << veinte.repeated(3) << veinte.repeated(3) << "";
        QTest::newRow("número de byte a largo") << 3 << largo << "1234567"
                                                << "1234567"
                                                << "1.234.567,00"
                                                << "";
        QTest::newRow("número de byte a entero") << 3 << entero << "40000"
                                                 << "4000"
                                                 << "4.000,00"
                                                 << "";
        QTest::newRow("escalonado de byte a largo") << 4 << largo << "1234567"
                                                    << "1234567"
                                                    << "1234567"
                                                    << "2147483647";
        QTest::newRow("escalonado de byte a entero") << 4 << entero << "300"
                                                     << "300"
                                                     << "300"
                                                     << "32767";
        // Limits of its own configuration stay, whatever the size.
        QTest::newRow("escalonado con límites propios") << 5 << entero << "300"
                                                        << "300"
                                                        << "300"
                                                        << "255";
    }

    void tamanoAcotaLaCaja()
    {
        QFETCH(int, indice);
        QFETCH(QString, tamano);
        QFETCH(QString, tecleado);
        QFETCH(QString, visto);
        QFETCH(QString, tras);
        QFETCH(QString, maximo);
        APLwDocumentosAdmin w;
        // A stepped number at 4 without a configuration, at 5 with limits of its own.
        QVector<CampoRegistro> filas = todos();
        filas[2].Formato = "#.##0,00";
        filas[2].DatosPREDET.clear();
        filas[3].DatosCONFIG.clear();
        filas[4] = fila(5, "cpoPropio", "NUMIN");
        nueva(w, filas);
        QVERIFY(activa(w));
        elegir(w, indice);
        clicComoPersona(control(w, "PanelCampoCFG_ItemLST_BTN(1)"));
        auto *lista = control<QTreeWidget>(w, "PanelCampoCFG_ItemLST_ListaLST");
        QTRY_VERIFY(lista->hasFocus());
        const QList<QTreeWidgetItem *> items = lista->findItems(tamano, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        lista->scrollToItem(items.first());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(items.first()).center());
        QCOMPARE(lst(w, 1)->text(), tamano);
        QCOMPARE(w.PanelCamposLST().fila(indice).Tamano, tamano);

        auto *caja = control<QLineEdit>(
            w, QString(indice == 1 ? "DocumentoOBJ_TXT(%1)" : "DocumentoOBJ_NUM(%1)").arg(indice));
        clicComoPersona(caja);
        QTRY_VERIFY(caja->hasFocus());
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, tecleado);
        QCOMPARE(caja->text(), visto);
        QTest::keyClick(caja, Qt::Key_Tab);
        QTRY_VERIFY(!caja->hasFocus());
        QCOMPARE(caja->text(), tras);
        if (!maximo.isEmpty())
            QCOMPARE(w.DocumentoPAG()->campo(indice).pasoArribaTag,
                     QString("1") + QChar(0xB6) + maximo);
    }

    // The size and format lists open on the field's own item, so that Enter
    // keeps it: the field, its default and the structure stay as they were.
    // A format of the designer's own, not in the list, opens on the first.
    void listaAbreEnElItemDelCampo_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("lista");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("resaltado");
        QTest::newRow("tamaño de un texto") << 1 << 1 << ""
                                            << "50";
        QTest::newRow("tamaño de un número") << 3 << 1 << ""
                                             << "Byte (0 a 255)";
        QTest::newRow("formato de un número") << 3 << 2 << "#.##0,00"
                                              << "#.##0,00";
        QTest::newRow("formato de una fecha") << 8 << 2 << "dd-MMM-yy"
                                              << "dd-MMM-yy";
        QTest::newRow("formato de un calculado") << 11 << 2 << "0%"
                                                 << "0%";
        QTest::newRow("formato propio") << 11 << 2 << "0.000"
                                        << "0";
    }

    void listaAbreEnElItemDelCampo()
    {
        QFETCH(int, indice);
        QFETCH(int, lista);
        QFETCH(QString, formato);
        QFETCH(QString, resaltado);
        APLwDocumentosAdmin w;
        QVector<CampoRegistro> filas = todos();
        filas[indice - 1].Formato = formato;
        nueva(w, filas);
        QVERIFY(activa(w));
        elegir(w, indice);
        const CampoRegistro fila = w.PanelCamposLST().fila(indice);
        QLineEdit *caja = lst(w, lista);
        clicComoPersona(caja);
        QTRY_VERIFY(caja->hasFocus());
        const ControlCampo antes = w.DocumentoPAG()->campo(indice);
        QTest::keyClick(caja, Qt::Key_F4);
        auto *l = control<QTreeWidget>(w, "PanelCampoCFG_ItemLST_ListaLST");
        QTRY_VERIFY(l->hasFocus());
        QVERIFY(l->currentItem());
        QCOMPARE(l->currentItem()->text(0), resaltado);
        QVERIFY(l->currentItem()->isSelected());
        QCOMPARE(l->selectedItems().size(), 1);
        QVERIFY(l->viewport()->rect().contains(l->visualItemRect(l->currentItem())));
        if (formato == resaltado || formato.isEmpty()) {
            QTest::keyClick(l, Qt::Key_Return);
            QVERIFY(control(w, "PanelCampoCFG_ItemLST_ListaFRM")->isHidden());
            QCOMPARE(caja->text(), resaltado);
            QCOMPARE(w.PanelCamposLST().fila(indice).Tamano, fila.Tamano);
            QCOMPARE(w.PanelCamposLST().fila(indice).Formato, fila.Formato);
            QCOMPARE(w.DocumentoPAG()->campo(indice).valorTexto, antes.valorTexto);
            QVERIFY(!w.ZUVADMvFormDatosCambios());
        }
    }

    void formatoCambiaLaPagina_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("visto");
        QTest::newRow("cero sin formato") << "0"
                                          << "0,00%"
                                          << "0";
        // A number field holds whole numbers: its default is one.
        QTest::newRow("miles") << "1234"
                               << "#.##0,00"
                               << "1.234,00";
        // A number's percent pattern shows the percent typed, not a hundredfold.
        QTest::newRow("porcentaje") << "79"
                                    << "0%"
                                    << "79%";
    }

    void formatoCambiaLaPagina()
    {
        QFETCH(QString, valor);
        QFETCH(QString, formato);
        QFETCH(QString, visto);
        APLwDocumentosAdmin w;
        QVector<CampoRegistro> filas = todos();
        filas[2].DatosPREDET = valor;
        nueva(w, filas);
        elegir(w, 3);
        lst(w, 2)->setText(formato);
        const ControlCampo c = w.DocumentoPAG()->campo(3);
        QCOMPARE(c.valorTexto, visto);
        QCOMPARE(c.valorTag, valor);
        QCOMPARE(c.marcoTag, formato);
        QCOMPARE(w.PanelCamposLST().fila(3).Formato, formato);
        QVERIFY(w.ZUVADMvFormDatosCambios());
    }

    void configuracionTecleada()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        elegir(w, 4);
        auto *aplicar = control<ui::BotonPlano>(w, "PanelCampoCFG_FRMCPOconfigBTNaplicar");
        QCOMPARE(aplicar->property("Imagen").toString(), QString("icoSaved"));
        auto *caja = control<QPlainTextEdit>(w, "PanelCampoCFG_ItemTXT(7)");
        QCOMPARE(caja->toPlainText(), QString("INC:1;MIN:0;MAX:255"));
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        caja->setFocus();
        QTest::keyClicks(caja, "0");
        QCOMPARE(aplicar->property("Imagen").toString(), QString());
        QVERIFY(aplicar->imagen().isNull());
        QVERIFY(w.ZUVADMvFormDatosCambios());
        QCOMPARE(w.PanelCamposLST().fila(4).DatosCONFIG, QString("INC:1;MIN:0;MAX:255"));
    }

    void obligatorioYDisponible()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        elegir(w, 1);
        const QRect antes = w.DocumentoPAG()->campo(1).titulo;
        QCOMPARE(w.DocumentoPAG()->campo(1).tituloColor, 8421504);
        QTest::mouseClick(chk(w, 1), Qt::LeftButton);
        QCOMPARE(chk(w, 1)->property("Tag").toString(), QString("SI"));
        QCOMPARE(chk(w, 1)->property("Imagen").toString(), QString("icoEstadoON"));
        QCOMPARE(w.DocumentoPAG()->campo(1).tituloColor, 3487029);
        QVERIFY(w.PanelCamposLST().fila(1).Requerido);
        QVERIFY(w.ZUVADMvFormDatosCambios());
        // Its caption toggles it too.
        QTest::mouseClick(control(w, "PanelCampoCFG_ItemCHK_TTL(1)"), Qt::LeftButton);
        QCOMPARE(chk(w, 1)->property("Tag").toString(), QString("NO"));
        QCOMPARE(w.DocumentoPAG()->campo(1).tituloColor, 8421504);
        QVERIFY(!w.PanelCamposLST().fila(1).Requerido);

        QTest::mouseClick(chk(w, 2), Qt::LeftButton);
        QCOMPARE(chk(w, 2)->property("Tag").toString(), QString("NO"));
        QVERIFY(!w.PanelCamposLST().fila(1).Activo);
        QVERIFY(w.DocumentoPAG()->tieneCampo(1));
        QCOMPARE(w.DocumentoPAG()->campo(1).titulo, antes);
        QCOMPARE(w.DocumentoPAG()->campo(1).tituloColor, 8421504);
    }

    void coloresDeFoco()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 3);
        txt(w, 2)->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(borde(w, "PanelCampoCFG_ItemTXT_MCO(2)"), 12431016);
        lst(w, 2)->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(borde(w, "PanelCampoCFG_ItemLST_MCO(2)"), 12431016);
        QCOMPARE(borde(w, "PanelCampoCFG_ItemTXT_MCO(2)"), 14737632);
        QCOMPARE(control(w, "PanelCampoCFG_ItemLST_BTN(2)")->property("Imagen").toString(),
                 QString("icoDownFocus"));
        QTest::keyClick(lst(w, 2), Qt::Key_F4);
        auto *lista = control<QTreeWidget>(w, "PanelCampoCFG_ItemLST_ListaLST");
        QTRY_VERIFY(lista->hasFocus());
        QCOMPARE(lista->topLevelItemCount(), 8);
        QCOMPARE(borde(w, "PanelCampoCFG_ItemLST_ListaFRM"), 12431016);
        QTest::keyClick(lista, Qt::Key_Escape);
        QVERIFY(control(w, "PanelCampoCFG_ItemLST_ListaFRM")->isHidden());
        QCOMPARE(lst(w, 2)->text(), QString());
        txt(w, 2)->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(borde(w, "PanelCampoCFG_ItemLST_MCO(2)"), 14737632);
        QCOMPARE(control(w, "PanelCampoCFG_ItemLST_BTN(2)")->property("Imagen").toString(),
                 QString("icoDown"));
    }

    void abrirUnMenuSeCierraAlEntrar()
    {
        APLwDocumentosAdmin w;
        nueva(w, todos());
        QVERIFY(activa(w));
        elegir(w, 1);
        w.proMenuOpciones_Mostrar();
        QCOMPARE(w.ZUVADMvMenuVisible(), QString("MenuOpciones"));
        txt(w, 2)->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(w.ZUVADMvMenuVisible(), QString());
    }
};

QTEST_MAIN(TstPanelCampoCFG)
#include "tst_panelcampocfg.moc"
