"""The Dask example on a LocalCluster of two worker processes on this machine: the
chunks worked out on the workers give the bits of one call here."""
import os
import sys

import dask
import numpy as np
from dask.distributed import Client, LocalCluster

import calcolith

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "python"))
import dask_example  # noqa: E402


def test_local_cluster_gives_the_bits_of_one_call():
    text = "sin(x^2+y^2)^2-3/4+1/(x-y)"
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None, death_timeout=120) as cluster, Client(cluster) as client:
        client.wait_for_workers(2, timeout=120)
        z = dask_example.evaluate_on_cluster(client, text, n=600, chunk=150)
        workers = client.run(os.getpid)
    assert len(set(workers.values())) == 2 and os.getpid() not in workers.values()
    x, y = dask.compute(*dask_example.grid(600, 150), scheduler="sync")  # the same points, here
    expected = calcolith.compile(text)(x, y)
    assert z.shape == expected.shape
    assert z.tobytes() == expected.tobytes()
    assert np.isnan(z).any()  # the diagonal x = y has no value
