#include "app/Programa.h"
#include "core/Lanzador.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace structures;

class TstAPLwDocumentosAdmin : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    bool ejecutar(const QString &sql, const QVariantList &valores = {})
    {
        return m_clinica->ejecutar(sql, valores);
    }

    bool estructura(const QString &documento, const QVariant &titulo, const QVariant &activo)
    {
        return ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                        "VALUES (?, ?, ?)",
                        {documento, titulo, activo});
    }

    bool campo(const QString &documento, int orden, const QString &nombre, const QString &objeto,
               const QVariant &activo = true, const QVariant &lateral = "1",
               const QVariant &requerido = "0", const QString &datos = "ZUV5¶¶")
    {
        return ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, "
                        "Objeto, MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, "
                        "Requerido, Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {documento, orden, nombre, "Título de " + nombre, objeto, lateral,
                         QString::number(orden * 2), "5,5", "0.5", "", "50", datos, requerido,
                         activo});
    }

    static void sesion(bool configuracion, bool crear, bool imprimir)
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoConfiguracionAcceso = configuracion;
        s.ZUVGLvPermisoDocumentosClinicosCrear = crear;
        s.ZUVGLvPermisoDocumentosClinicosImprimir = imprimir;
    }

    template <typename T> static T *hijo(QWidget *w, const QString &nombre)
    {
        T *h = w->findChild<T *>(nombre);
        if (!h)
            qWarning() << "no hay" << nombre;
        return h;
    }

    static QString texto(QWidget *w, int i)
    {
        return hijo<QLineEdit>(w, QString("ItemText(%1)").arg(i))->text();
    }

    static QStringList titulosLista(APLwDocumentosAdmin &w)
    {
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        QStringList r;
        for (int f = 1; f <= lista->filas(); ++f)
            r << lista->celda(f, "DataValue");
        return r;
    }

    // The header as locked (true) or unlocked (false), by its documented colours.
    static bool encabezadoBloqueado(QWidget *w)
    {
        bool bloqueado = true, abierto = true;
        for (int i = 1; i <= 3; ++i) {
            auto *e = hijo<QLineEdit>(w, QString("ItemText(%1)").arg(i));
            auto *t = hijo<QLabel>(w, QString("ItemTitulo(%1)").arg(i));
            auto *b = hijo<QFrame>(w, QString("ItemBorde(%1)").arg(i));
            const ui::ColorVB titulo = ui::vbColor(t->palette().color(QPalette::WindowText));
            const qint64 borde = b->property("BorderColor").toLongLong();
            bloqueado = bloqueado && !e->isEnabled() && titulo == 12632256 && borde == 16250356;
            abierto = abierto && titulo == 7692887 && borde == 14737632;
        }
        if (bloqueado == abierto)
            qWarning() << "header neither locked nor unlocked";
        return bloqueado;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    void init()
    {
        QVERIFY(ejecutar("DELETE FROM EstructuraDocumentosD"));
        QVERIFY(ejecutar("DELETE FROM EstructuraDocumentos"));
        data::reiniciarSesion();
        data::sesion().ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        data::sesion().ZUVGLvUsuarioNombre = "Administrador";
        data::sesion().ZUVGLvSesionFecha = QDate(2024, 3, 5);
        sesion(true, true, true);
        m_clinica->plataforma()->mensajes.clear();
    }

    void listaOrdenadaYGris()
    {
        QVERIFY(estructura("DocumentoB", "Bitácora", true));
        QVERIFY(estructura("DocumentoZ", "Archivo viejo", false));
        QVERIFY(estructura("DocumentoA", "Anamnesis", true));
        QVERIFY(estructura("DocumentoN", QVariant(), true));
        QVERIFY(estructura("DocumentoX", "Sin estado", QVariant()));
        APLwDocumentosAdmin w;
        QCOMPARE(titulosLista(w),
                 (QStringList{"", "Anamnesis", "Bitácora", "Archivo viejo", "Sin estado"}));
        auto *lista = hijo<ui::Rejilla>(&w, "ListaDatos");
        const int valor = lista->columna("DataValue");
        QVERIFY(!lista->columnaVisible(lista->columna("DataKey")));
        QCOMPARE(lista->celda(2, "DataKey"), QString("DocumentoA"));
        const int on = lista->imagenes().indice("icoEstadoON") - 1;
        const int off = lista->imagenes().indice("icoEstadoOFF") - 1;
        QVERIFY(on >= 0 && off >= 0);
        for (int f : {1, 2, 3}) {
            QCOMPARE(lista->iconoCelda(f, valor), on);
            QVERIFY(ui::vbColor(lista->colorCelda(f, valor)) != 12632256);
        }
        for (int f : {4, 5}) {
            QCOMPARE(lista->iconoCelda(f, valor), off);
            QCOMPARE(ui::vbColor(lista->colorCelda(f, valor)), ui::ColorVB(12632256));
        }
        QCOMPARE(lista->filaSeleccionada(), 0);
    }

    void filtro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("titulos");
        QTest::newRow("vacio") << "  " << QStringList{"Consulta", "Control 2", "Historia Médica"};
        QTest::newRow("sin mayusculas") << "CONS" << QStringList{"Consulta"};
        QTest::newRow("con blancos") << "  cons " << QStringList{"Consulta"};
        QTest::newRow("sin tilde") << "medica" << QStringList{};
        QTest::newRow("con tilde") << "médica" << QStringList{"Historia Médica"};
        QTest::newRow("numero busca el nombre interno")
            << "2" << QStringList{"Consulta", "Historia Médica"};
    }

    void filtro()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, titulos);
        QVERIFY(estructura("DocumentoConsulta2", "Consulta", true));
        QVERIFY(estructura("DocumentoHistoria21", "Historia Médica", true));
        QVERIFY(estructura("DocumentoControl", "Control 2", true));
        APLwDocumentosAdmin w;
        hijo<QLineEdit>(&w, "ListaDatosBuscarTXT")->setText(texto);
        QCOMPARE(titulosLista(w), titulos);
        QCOMPARE(hijo<QWidget>(&w, "ListaDatosBuscarBTN")->isHidden(), texto.trimmed().isEmpty());
        // The store is read once; filtering works on what was read.
        QVERIFY(ejecutar("DELETE FROM EstructuraDocumentos"));
        w.proFormUI_ListaDatosFiltrar(QString());
        QCOMPARE(titulosLista(w).size(), 3);
    }

    void apertura_data()
    {
        QTest::addColumn<bool>("crear");
        QTest::addColumn<bool>("imprimir");
        QTest::newRow("todos los derechos") << true << true;
        QTest::newRow("solo imprimir") << false << true;
        QTest::newRow("solo crear") << true << false;
        QTest::newRow("ninguno") << false << false;
    }

    void apertura()
    {
        QFETCH(bool, crear);
        QFETCH(bool, imprimir);
        sesion(true, crear, imprimir);
        QVERIFY(estructura("DocumentoConsulta", "Consulta", false));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        APLwDocumentosAdmin w;
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(texto(&w, 1), QString("Consulta"));
        QCOMPARE(texto(&w, 2), QString("DocumentoConsulta"));
        QCOMPARE(texto(&w, 3), QString("No disponible"));
        QCOMPARE(hijo<QLineEdit>(&w, "ItemText(1)")->property("Tag").toString(),
                 QString("Consulta"));
        QCOMPARE(hijo<QLineEdit>(&w, "ItemText(2)")->property("Tag").toString(),
                 QString("DocumentoConsulta"));
        QCOMPARE(hijo<QLabel>(&w, "ItemImagen(3)")->property("Imagen").toString(),
                 QString("icoEstadoOFF"));
        QVERIFY(!hijo<QLineEdit>(&w, "ItemText(2)")->isEnabled());
        QCOMPARE(hijo<QWidget>(&w, "BotonImprimir")->isEnabled(), imprimir);
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->isEnabled(), crear);
        QCOMPARE(encabezadoBloqueado(&w), !crear);
        QCOMPARE(hijo<QLineEdit>(&w, "ItemText(1)")->isEnabled(), crear);
        QVERIFY(hijo<QWidget>(&w, "BotonAgregarCampo")->isHidden());
        auto *guardar = hijo<ui::BotonPlano>(&w, "BotonGuardar");
        QCOMPARE(guardar->text(), QString("Guardado"));
        QCOMPARE(guardar->property("Imagen").toString(), QString("icoSaved"));
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        QCOMPARE(w.PanelCamposLST().filas(), 1);
        QVERIFY(w.DocumentoPAG()->tieneCampo(1));
        QVERIFY(!w.estructuraIncompleta());
    }

    void aperturaDeNombreDesconocido()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        w.proFormDatos_Mostrar("Documento", "DocumentoOtro");
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2); // the mode stays
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(texto(&w, i), QString());
        QVERIFY(encabezadoBloqueado(&w));
        QCOMPARE(w.PanelCamposLST().filas(), 0);
        QCOMPARE(w.DocumentoPAG()->indices(), QList<int>{0});
        QCOMPARE(w.DocumentoPAG()->campo(0).tituloTag, QString("Fecha¶ETFCH¶SR"));
    }

    void aperturaSinNombre()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        w.proFormDatos_MarcarCambios(true);
        w.proFormDatos_Mostrar("Documento", "");
        QCOMPARE(texto(&w, 1), QString("Consulta"));
        QCOMPARE(w.PanelCamposLST().filas(), 1);
        QVERIFY(w.ZUVADMvFormDatosCambios());
    }

    void filaIlegibleDetieneLaCarga()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT"));
        QVERIFY(campo("DocumentoConsulta", 2, "cpoRoto", "TXTCT", QVariant()));
        QVERIFY(campo("DocumentoConsulta", 3, "cpoNotas", "TXTAM"));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        QCOMPARE(w.PanelCamposLST().filas(), 1);
        QCOMPARE(w.PanelCamposLST().celda(1, ColCampos::Campo).toString(), QString("cpoMotivo"));
        QVERIFY(w.estructuraIncompleta());
        QCOMPARE(w.DocumentoPAG()->indices(), (QList<int>{0, 1}));
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(m_clinica->erroresMostrados().first().contains("cpoRoto"));
        // Opening another structure starts afresh.
        QVERIFY(estructura("DocumentoSano", "Sano", true));
        w.proFormDatos_Mostrar("Documento", "DocumentoSano");
        QVERIFY(!w.estructuraIncompleta());
    }

    void camposCargados()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        QVERIFY(campo("DocumentoConsulta", 2, "cpoOculto", "TXTAM", false, "2.5", "1"));
        QVERIFY(campo("DocumentoConsulta", 1, "cpoMotivo", "TXTCT", true, QVariant(), QVariant(),
                      "ZUV5¶dolor¶"));
        QVERIFY(campo("DocumentoConsulta", 3, "cpoPeso", "Cuadro de texto", true, "3,5", "0"));
        QVERIFY(ejecutar("UPDATE EstructuraDocumentosD SET Tipo = ?, Datos = ? WHERE Campo = ?",
                         {"Número", "70", "cpoPeso"}));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        const ModeloCampos &g = w.PanelCamposLST();
        QCOMPARE(g.filas(), 3);
        QCOMPARE(g.celda(1, ColCampos::Campo).toString(), QString("cpoMotivo"));
        for (int f = 1; f <= 3; ++f)
            QCOMPARE(g.celda(f, ColCampos::objINDX).toInt(), f);
        QCOMPARE(g.celda(1, ColCampos::MLateral).toFloat(), 1.0f);
        QCOMPARE(g.celda(1, ColCampos::TAlto).toFloat(), 0.5f);
        QCOMPARE(g.celda(2, ColCampos::MLateral).toFloat(), 2.5f);
        QCOMPARE(g.celda(1, ColCampos::Requerido).toBool(), false);
        QCOMPARE(g.celda(2, ColCampos::Requerido).toBool(), true);
        QCOMPARE(g.celda(2, ColCampos::Activo).toBool(), false);
        QCOMPARE(g.celda(1, ColCampos::DatosPREDET).toString(), QString("dolor"));
        QCOMPARE(g.celda(3, ColCampos::Objeto).toString(), QString("NUMER"));
        QCOMPARE(g.celda(3, ColCampos::DatosPREDET).toString(), QString("70"));
        // The page holds the active rows at their row numbers.
        QCOMPARE(w.DocumentoPAG()->indices(), (QList<int>{0, 1, 3}));
        QCOMPARE(w.DocumentoPAG()->campo(3).valorTag, QString("70"));
    }

    void sinDerechoDeConfiguracion()
    {
        sesion(false, true, true);
        APLwDocumentosAdmin w;
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 0);
        QVERIFY(!hijo<QWidget>(&w, "BotonAgregar")->isEnabled());
        QVERIFY(encabezadoBloqueado(&w));
    }

    void conDerechoDeConfiguracion()
    {
        APLwDocumentosAdmin w;
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 1);
        QVERIFY(hijo<QWidget>(&w, "BotonAgregar")->isEnabled());
        QVERIFY(!encabezadoBloqueado(&w));
        QCOMPARE(texto(&w, 3), QString("Disponible"));
        QCOMPARE(hijo<QLabel>(&w, "ItemImagen(3)")->property("Imagen").toString(),
                 QString("icoEstadoON"));
        QVERIFY(!hijo<QWidget>(&w, "BotonImprimir")->isEnabled());
        QVERIFY(hijo<QWidget>(&w, "BotonGuardar")->isEnabled());
        QCOMPARE(hijo<QWidget>(&w, "BotonGuardar")->property("Imagen").toString(), QString());
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        QCOMPARE(w.DocumentoPAG()->indices(), QList<int>{0});
    }

    void nuevoConservaElModoTrasLimpiar()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoConsulta");
        w.proFormUI_Limpiar();
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(texto(&w, 1), QString());
    }

    void seleccionDeLaListaAbre()
    {
        QVERIFY(estructura("DocumentoConsulta", "Consulta", true));
        APLwDocumentosAdmin w;
        hijo<ui::Rejilla>(&w, "ListaDatos")->setFilaSeleccionada(1);
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(texto(&w, 2), QString("DocumentoConsulta"));
    }

    // The program's own wiring opens the window for code 11, modally.
    void codigo11AbreLaVentana()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(core::ventanaRegistrada(core::VentanaDocumentosAdmin));
        PlataformaPrueba &p = *m_clinica->plataforma();
        p.dialogos.clear();
        int proceso = -1;
        p.alEjecutar = [&](QDialog &d) {
            if (auto *w = qobject_cast<APLwDocumentosAdmin *>(&d))
                proceso = w->ZUVLCvFormDatosProceso();
            return int(QDialog::Rejected);
        };
        core::proVentanaModalMostrar(core::VentanaDocumentosAdmin, 0, 0, 15000, 9000);
        p.alEjecutar = nullptr;
        QCOMPARE(p.dialogos, QStringList{"APLwDocumentosAdmin"});
        QCOMPARE(proceso, 1); // prepared when it was built, before it was shown
    }
};

QTEST_MAIN(TstAPLwDocumentosAdmin)
#include "tst_aplwdocumentosadmin.moc"
