#!/usr/bin/python3
"""f(x, y) over a chunked Dask array on a dask.distributed cluster.

    python3 dask_example.py                  # a LocalCluster of two worker processes here
    python3 dask_example.py tcp://host:8786  # a running scheduler

The expression travels to the workers as its text (it pickles so) and each worker
compiles it once and works on its chunks with every processor it has.
"""
import sys

import dask.array as da
import numpy as np
from dask.distributed import Client, LocalCluster

import calcolith


def grid(n, chunk):
    """x along the columns and y along the rows of [-2, 2]^2, n points each way."""
    axis = da.linspace(-2.0, 2.0, n, chunks=chunk)
    return axis[None, :], axis[:, None]


def evaluate_on_cluster(client, text, n=2000, chunk=500):
    f = calcolith.compile(text)
    x, y = grid(n, chunk)
    x, y = da.broadcast_arrays(x, y)
    z = da.map_blocks(f, x, y, dtype=float)
    return client.compute(z).result()


def main(argv):
    text = "sin(x^2+y^2)^2-3/4"
    if len(argv) > 1:
        client = Client(argv[1])
    else:
        client = Client(LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                     host="127.0.0.1", dashboard_address=None))
    with client:
        z = evaluate_on_cluster(client, text)
    print(f"{text} on {z.shape[0]} x {z.shape[1]} points: mean {np.nanmean(z):.6f}, "
          f"{np.count_nonzero(np.isnan(z))} without a value")


if __name__ == "__main__":
    main(sys.argv)
