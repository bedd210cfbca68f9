#include "admin/APLwOpciones.h"
#include "admin/Administracion.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "ui/BotonPlano.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using admin::APLwOpciones;

// The options window of account "Ana" on a fixture store: its set-up from the
// signed-in state, its one activation, the tabs, the interval boxes, the
// data-folder field, the drop-down fields and the refusals.
class TstAPLwOpciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    std::function<int(QDialog &)> m_ejecutar;
    QTemporaryDir m_dir;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    static qint64 borde(const QWidget *w) { return w->property("BorderColor").toLongLong(); }
    static QString tag(const QWidget *w) { return w->property(ui::kTag).toString(); }

    // Shown and active, its activation done.
    static bool activar(APLwOpciones &w)
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w) && QTest::qWaitFor([&w] { return w.activado(); });
    }

    static QStringList ofrecidos(const APLwOpciones &w)
    {
        QStringList r;
        for (int i = 0; i < w.ItemListResultadosLista->topLevelItemCount(); ++i)
            r << w.ItemListResultadosLista->topLevelItem(i)->text(0);
        return r;
    }

    // Opens field `campo`'s list and picks the entry showing `texto`.
    static void elegir(APLwOpciones &w, int campo, const QString &texto)
    {
        w.ItemListBoton_Click(campo);
        QTreeWidget *l = w.ItemListResultadosLista;
        const QList<QTreeWidgetItem *> hallados = l->findItems(texto, Qt::MatchExactly);
        QVERIFY2(!hallados.isEmpty(), qPrintable(texto));
        l->setCurrentItem(hallados.first());
        QTest::keyClick(l, Qt::Key_Return);
    }

    static void portapapeles(const QString &texto) { QGuiApplication::clipboard()->setText(texto); }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        QVERIFY(m_clinica->ejecutar("DELETE FROM Entidades"));
        m_ejecutar = plataforma().alEjecutar;
        QVERIFY(QDir(m_dir.path()).mkpath("Plantillas"));
        QFile f(m_dir.path() + "/Plantillas/Evolución.mvvpdc");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("HC\r\n") > 0);
    }

    void init()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvSesionFecha = QDate(2026, 3, 5);
        s.ZUVGLvCarpetaPlantillas = m_dir.path() + "/Plantillas/";
        s.ZUVGLvPermisoConfiguracionAcceso = true;
        s.ZUVGLvOpcActualizar = true;
        s.ZUVGLvOpcActualizarCada = 15;
        s.ZUVGLvOpcDClinicoGuardarAuto = false;
        s.ZUVGLvOpcDClinicoGuardarAutoCada = 0;
        s.ZUVGLvPacientesFormatoEdad = "Años , Meses";
        s.ZUVGLvPredetPacienteTipoDocID = 3;
        s.ZUVGLvPredetPacienteEstadoCivil = 0;
        s.ZUVGLvPredetPacienteGenero = 2;
        s.ZUVGLvPredetPacienteEntidad = "Sura";
        s.ZUVGLvInformesLinea3 = "Pie";
        s.ZUVGLvPrefFirmaLinea1 = "Dra. Ana";
        s.ZUVGLvPrefDCExclusividad = true;
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCConfidencialidad = ?, "
                                    "KXpreferenciaDCMostrar = ? WHERE Nombre = ?",
                                    {true, QString("Específicos;Evolución;Control"), "Ana"}));
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?",
                                    {QString("/srv/zuv/")}));
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        plataforma().mensajes.clear();
        plataforma().dialogos.clear();
        plataforma().alEjecutar = m_ejecutar;
    }

    // --- Set-up and activation --------------------------------------------------------

    void conConfiguracionLlenaLasTresPestanas()
    {
        APLwOpciones w;
        QCOMPARE(w.objectName(), QString("APLwOpciones"));
        QCOMPARE(w.size(), QSize(ui::Twips::aPixeles(12990), ui::Twips::aPixeles(10425)));
        QCOMPARE(w.pestanaVisible(), 1);
        QVERIFY(w.TabContenido[1]->isVisibleTo(&w));
        QVERIFY(!w.TabContenido[2]->isVisibleTo(&w));
        QVERIFY(w.TabBoton[2]->isEnabled() && w.TabBoton[3]->isEnabled());
        QVERIFY(w.ItemCheck[1]->isChecked());
        QCOMPARE(w.ItemText[1]->text(), QString("Dra. Ana"));
        QVERIFY(w.ItemCheck[4]->isChecked());
        QCOMPARE(w.ItemList[3]->text(), QString("15 minutos"));
        // 0 minutes is no entry of list 5: an empty field.
        QCOMPARE(w.ItemList[5]->text(), QString());
        QCOMPARE(w.ItemList[4]->text(), QString("Años , Meses"));
        QCOMPARE(w.ItemList[6]->text(), QString("Pasaporte"));
        QCOMPARE(w.ItemList[7]->text(), QString());
        QCOMPARE(w.ItemList[8]->text(), QString("Femenino"));
        QCOMPARE(w.ItemList[9]->text(), QString("Sura"));
        QCOMPARE(w.ItemText[6]->text(), QString("Pie"));
        // Nothing read before it is shown.
        QVERIFY(!w.ItemCheck[2]->isChecked());
        QCOMPARE(w.ItemText[3]->text(), QString());
        QVERIFY(w.ItemText[3]->isReadOnly());

        QVERIFY(activar(w));
        QVERIFY(w.activado());
        QVERIFY(w.ItemCheck[2]->isChecked());
        QCOMPARE(w.preferenciaDCMostrar(), (QStringList{"Específicos", "Evolución", "Control"}));
        QCOMPARE(w.ItemList[1]->text(), QString("Específicos"));
        QCOMPARE(w.ItemText[3]->text(), QString("/srv/zuv/"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void intervaloSinEntradaQuedaVacio()
    {
        data::sesion().ZUVGLvOpcActualizarCada = 7;
        APLwOpciones w;
        QCOMPARE(w.ItemList[3]->text(), QString());
    }

    void sinConfiguracionSoloLaPrimera()
    {
        data::sesion().ZUVGLvPermisoConfiguracionAcceso = false;
        APLwOpciones w;
        QVERIFY(activar(w));
        QVERIFY(!w.TabBoton[2]->isEnabled());
        QVERIFY(!w.TabBoton[3]->isEnabled());
        QVERIFY(w.ItemCheck[1]->isChecked());
        QVERIFY(w.ItemCheck[2]->isChecked());
        for (int i = 3; i <= 9; ++i)
            QVERIFY2(w.ItemList[i]->text().isEmpty(), qPrintable(QString::number(i)));
        for (int i = 3; i <= 6; ++i)
            QVERIFY(w.ItemText[i]->text().isEmpty());
        for (int i = 4; i <= 11; ++i)
            QVERIFY(!w.ItemCheck[i]->isChecked());
        // The stored location is not read, and tab 2 stays shut to a direct call.
        QCOMPARE(w.ItemText[3]->text(), QString());
        w.TabBoton_Click(2);
        QCOMPARE(w.pestanaVisible(), 1);
        QVERIFY(!w.TabContenido[2]->isVisibleTo(&w));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void ubicacionNulaQuedaVacia()
    {
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = NULL"));
        APLwOpciones w;
        QVERIFY(activar(w));
        QCOMPARE(w.ItemText[3]->text(), QString());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void cuentaSinFilaSeReporta()
    {
        data::sesion().ZUVGLvUsuarioNombre = "Nadie";
        APLwOpciones w;
        QVERIFY(activar(w));
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        // The activation stopped before the location.
        QCOMPARE(w.ItemText[3]->text(), QString());
    }

    void ayudaNoReleeLaFila()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        w.ItemCheck[2]->setChecked(false);
        QTest::keyClick(w.ItemText[1], Qt::Key_F1);
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwAyudas"});
        QCOMPARE(w.windowOpacity(), 1.0);
        // Shown and active again, as after help: the unsaved tick stays.
        w.hide();
        QVERIFY(activar(w));
        QVERIFY(!w.ItemCheck[2]->isChecked());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    void imagenesDesdeSusRutas()
    {
        const QString firma = m_dir.path() + "/firma.png";
        QImage img(100, 40, QImage::Format_RGB32);
        img.fill(Qt::black);
        QVERIFY(img.save(firma));
        const QString falsa = m_dir.path() + "/falsa.png";
        QFile f(falsa);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("no es imagen") > 0);
        f.close();
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefFirmaImagen = firma;
        s.ZUVGLvInformesImagen = m_dir.path() + "/borrada.png";
        {
            APLwOpciones w;
            QVERIFY(!w.ItemImageFirma->pixmap().isNull());
            QCOMPARE(tag(w.ItemImageFirma), firma);
            QVERIFY(w.ItemImage1->pixmap().isNull());
            QCOMPARE(tag(w.ItemImage1), s.ZUVGLvInformesImagen);
        }
        s.ZUVGLvPrefFirmaImagen = falsa;
        APLwOpciones w;
        QVERIFY(w.ItemImageFirma->pixmap().isNull());
        QCOMPARE(tag(w.ItemImageFirma), falsa);
    }

    // --- Tabs and interval boxes ------------------------------------------------------

    void pestanas()
    {
        APLwOpciones w;
        w.TabBoton[3]->click();
        QCOMPARE(w.pestanaVisible(), 3);
        QVERIFY(w.TabContenido[3]->isVisibleTo(&w));
        QVERIFY(!w.TabContenido[1]->isVisibleTo(&w));
        const QRect elegida = ui::Twips::dePixeles(w.TabBoton[3]->geometry());
        QCOMPARE(elegida.top(), 930);
        QCOMPARE(elegida.height(), 675);
        QCOMPARE(w.TabBoton[3]->colorFondo(), QColor(Qt::white));
        QCOMPARE(ui::Twips::dePixeles(w.TabBoton[1]->geometry()).top(), 1050);
        QCOMPARE(w.TabBoton[1]->colorTexto(), QColor(Qt::white));
    }

    void intervalos_data()
    {
        QTest::addColumn<int>("casilla");
        QTest::addColumn<int>("campo");
        QTest::newRow("actualizar") << 4 << 3;
        QTest::newRow("guardar") << 10 << 5;
    }

    void intervalos()
    {
        QFETCH(int, casilla);
        QFETCH(int, campo);
        APLwOpciones w;
        w.ItemCheck[casilla]->setChecked(false);
        QVERIFY(!w.ItemList[campo]->isEnabled());
        QVERIFY(!w.ItemListBoton[campo]->isEnabled());
        QCOMPARE(borde(w.ItemListBorde[campo]), 16250356);
        QCOMPARE(tag(w.ItemListTitulo[campo]), QString());
        w.ItemCheck[casilla]->click();
        QVERIFY(w.ItemList[campo]->isEnabled());
        QVERIFY(w.ItemListBoton[campo]->isEnabled());
        QCOMPARE(borde(w.ItemListBorde[campo]), 14737632);
        QCOMPARE(tag(w.ItemListTitulo[campo]), QString("R"));
    }

    // --- The data-folder field --------------------------------------------------------

    void pegarCarpeta_data()
    {
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("esperado"); // relative to the test folder; "" unchanged
        QTest::newRow("blancos") << "  %1/srv/datos "
                                 << "/srv/datos/";
        QTest::newRow("separadores dobles") << "%1/srv//datos/"
                                            << "/srv/datos/";
        QTest::newRow("ya termina") << "%1/srv/datos/"
                                    << "/srv/datos/";
        QTest::newRow("inexistente") << "%1/srv/otra"
                                     << "";
        QTest::newRow("un archivo") << "%1/srv/datos/nota.txt"
                                    << "";
        QTest::newRow("varias líneas") << "%1/srv/datos\n%1/srv"
                                       << "";
        QTest::newRow("control") << "%1/srv/da\ttos"
                                 << "";
        QTest::newRow("relativa") << "srv/datos"
                                  << "";
        QTest::newRow("vacío") << "   "
                               << "";
    }

    void pegarCarpeta()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, esperado);
        QVERIFY(QDir(m_dir.path()).mkpath("srv/datos"));
        QFile nota(m_dir.path() + "/srv/datos/nota.txt");
        QVERIFY(nota.open(QIODevice::WriteOnly));
        nota.close();
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(3);
        portapapeles(pegado.contains("%1") ? pegado.arg(m_dir.path()) : pegado);
        QTest::keyClick(w.ItemText[3], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.ItemText[3]->text(),
                 esperado.isEmpty() ? QString("/srv/zuv/") : m_dir.path() + esperado);
        QVERIFY(w.ItemText[3]->isReadOnly());
    }

    void pegarSinTexto()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        auto *datos = new QMimeData;
        datos->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QGuiApplication::clipboard()->setMimeData(datos);
        QTest::keyClick(w.ItemText[3], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.ItemText[3]->text(), QString("/srv/zuv/"));
    }

    void ctrlF10CambiaElBloqueo()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(3);
        QTest::keyClick(w.ItemText[3], Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(!w.ItemText[3]->isReadOnly());
        QTest::keyClick(w.ItemText[3], Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!w.ItemText[3]->isReadOnly());
        QTest::keyClick(w.ItemText[3], Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(w.ItemText[3]->isReadOnly());
        // Another field: nothing.
        QVERIFY(!w.ItemText[4]->isReadOnly());
        QTest::keyClick(w.ItemText[4], Qt::Key_F10, Qt::ControlModifier);
        QVERIFY(!w.ItemText[4]->isReadOnly());
    }

    void apostrofoDescartado()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        w.ItemText[2]->clear();
        QTest::keyClicks(w.ItemText[2], "O'Neil");
        QCOMPARE(w.ItemText[2]->text(), QString("ONeil"));
    }

    // --- Drop-down fields ------------------------------------------------------------

    void lugaresDeLaLista_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("1 debajo") << 1 << QRect(2093, 4095, 2235, 2505);
        QTest::newRow("2 encima") << 2 << QRect(1883, 5655, 4305, 2505);
        QTest::newRow("9 debajo") << 9 << QRect(6720, 7605, 5205, 2505);
    }

    void lugaresDeLaLista()
    {
        QFETCH(int, campo);
        QFETCH(QRect, twips);
        APLwOpciones w;
        QVERIFY(activar(w));
        w.ItemListBoton[campo]->click();
        QVERIFY(w.ItemListResultados->isVisible());
        QCOMPARE(w.ItemListResultados->geometry(), ui::Twips::aPixeles(QRectF(twips)));
        QCOMPARE(w.ZUVOPCvItemListINDEX, campo);
        QCOMPARE(w.ItemListResultadosLista->currentItem(), nullptr);
        QVERIFY(w.ItemListResultadosLista->hasFocus());
        // The field keeps its focus look while its list is open.
        QCOMPARE(borde(w.ItemListBorde[campo]), 12431016);
        QCOMPARE(borde(w.ItemListResultadosBorde), 12431016);
    }

    void listasOfrecidas()
    {
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?), "
            "(?, ?, ?), (?, ?, ?)",
            {"1", "Sura", true, "2", "Coomeva", true, "3", "Inactiva", false}));
        APLwOpciones w;
        QVERIFY(activar(w));
        w.ItemListBoton_Click(2);
        QCOMPARE(ofrecidos(w), (QStringList{"(Sin plantilla)", "Evolución"}));
        w.ItemListBoton_Click(9);
        QCOMPARE(ofrecidos(w), (QStringList{"", "Coomeva", "Sura"}));
        w.ItemListBoton_Click(4);
        QCOMPARE(ofrecidos(w).size(), 7);
        QCOMPARE(ofrecidos(w).at(1), QString("Años"));
        QVERIFY(m_clinica->ejecutar("DELETE FROM Entidades"));
    }

    void elegirEntradas()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        elegir(w, 6, "Cédula de extranjería");
        QCOMPARE(w.ItemList[6]->text(), QString("Cédula de extranjería"));
        QVERIFY(w.ItemListResultados->isHidden());
        QVERIFY(w.ItemList[6]->hasFocus());
        QCOMPARE(w.funListaCodigo(6, w.ItemList[6]->text()), QString("2"));
        elegir(w, 6, "");
        QCOMPARE(w.ItemList[6]->text(), QString());
        QCOMPARE(w.funListaCodigo(6, w.ItemList[6]->text()), QString("0"));
        elegir(w, 3, "05 minutos");
        QCOMPARE(w.funListaCodigo(3, w.ItemList[3]->text()), QString("5"));
    }

    void enterSinEleccionNoHaceNada()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        w.ItemListBoton_Click(8);
        QTest::keyClick(w.ItemListResultadosLista, Qt::Key_Return);
        QVERIFY(w.ItemListResultados->isVisible());
        QCOMPARE(w.ItemList[8]->text(), QString("Femenino"));
    }

    void gestos()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        w.TabBoton_Click(3);
        QLineEdit *campo = w.ItemList[9];
        // A click on a field showing a value does not open its list.
        QTest::mouseClick(campo, Qt::LeftButton);
        QVERIFY(w.ItemListResultados->isHidden());
        QVERIFY(campo->hasFocus());
        QCOMPARE(borde(w.ItemListBorde[9]), 12431016);
        QTest::keyClick(campo, Qt::Key_F4);
        QVERIFY(w.ItemListResultados->isVisible());
        w.ItemListResultados->hide();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        QVERIFY(w.ItemListResultados->isVisible());
        w.ItemListResultados->hide();
        campo->setFocus();
        // No typing; Delete empties it.
        QTest::keyClicks(campo, "x");
        QCOMPARE(campo->text(), QString("Sura"));
        QTest::keyClick(campo, Qt::Key_Delete);
        QCOMPARE(campo->text(), QString());
        // Empty now, a click opens the list.
        QTest::mouseClick(campo, Qt::LeftButton);
        QVERIFY(w.ItemListResultados->isVisible());
        QCOMPARE(w.ZUVOPCvItemListINDEX, 9);
        // A click on the page hides it again.
        QTest::mouseClick(w.TabContenido[3], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.ItemListResultados->isHidden());
    }

    void escCierraPrimeroLaLista()
    {
        APLwOpciones w;
        QVERIFY(activar(w));
        w.ItemListBoton_Click(1);
        QVERIFY(w.ItemListResultados->isVisible());
        QTest::keyClick(w.ItemListResultadosLista, Qt::Key_Escape);
        QVERIFY(w.ItemListResultados->isHidden());
        QVERIFY(w.isVisible());
        QCOMPARE(w.ItemList[1]->text(), QString("Específicos"));
        QTest::keyClick(w.ItemList[1], Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // --- One instance, refusals and the program's wiring ------------------------------

    void negativas_data()
    {
        QTest::addColumn<bool>("respaldo");
        QTest::addColumn<int>("pestana");
        QTest::newRow("pestaña 2 sin derecho") << false << 2;
        QTest::newRow("pestaña 3 sin derecho") << false << 3;
        QTest::newRow("copia de respaldo") << true << 1;
    }

    void negativas()
    {
        QFETCH(bool, respaldo);
        QFETCH(int, pestana);
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoConfiguracionAcceso = false;
        s.ZUVGLvSesionModo = respaldo ? 1 : 0;
        QVERIFY(!core::administracion().APLwOpciones_TabBoton_Click(pestana));
        QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
        // Nothing was built for the launcher.
        auto *administracion = dynamic_cast<admin::Administracion *>(&core::administracion());
        QVERIFY(administracion && !administracion->pendiente());
        plataforma().mensajes.clear();
        core::proVentanaModalMostrar(core::VentanaOpciones, 0, 0, 12000, 9000);
        if (respaldo) {
            QCOMPARE(plataforma().textos(), QStringList{core::kSinPermiso});
            QVERIFY(plataforma().dialogos.isEmpty());
        } else {
            // Without the right the window still opens, on tab 1.
            QCOMPARE(plataforma().dialogos, QStringList{"APLwOpciones"});
        }
    }

    void unaSolaInstancia()
    {
        int pestana = 0;
        QPointer<QDialog> vista;
        plataforma().alEjecutar = [&](QDialog &d) {
            vista = &d;
            pestana = static_cast<APLwOpciones &>(d).pestanaVisible();
            return int(QDialog::Rejected);
        };
        QVERIFY(core::administracion().APLwOpciones_TabBoton_Click(3));
        QVERIFY(core::administracion().APLwOpciones_TabBoton_Click(2));
        core::proVentanaModalMostrar(core::VentanaOpciones, 0, 0, 12000, 9000);
        QCOMPARE(plataforma().dialogos, QStringList{"APLwOpciones"});
        QCOMPARE(pestana, 2);
        // The launcher deleted it; the next opening builds a fresh one on tab 1.
        QVERIFY(vista.isNull());
        core::proVentanaModalMostrar(core::VentanaOpciones, 0, 0, 12000, 9000);
        QCOMPARE(pestana, 1);
    }
};

QTEST_MAIN(TstAPLwOpciones)
#include "tst_aplwopciones.moc"
